/*
 * Defines the owl's French texts as constants built during static initialisation, so another
 * file's static initialiser must not read them. The header's extern declarations, included here,
 * give these const objects external linkage; without them each would stay private to this file.
 */
#include "owl_texts.h"

namespace Texts {
const QString FirstStageAdvice =
    QStringLiteral("Il y a des erreurs. Un double-clic sur une case colorée peut vous aider à vous corriger.");
const QString SecondStageAdvice =
    QStringLiteral("Réduisez les deux produits sans changer l'ordre des termes, sans écrire "
                   "d'espaces... Vérifiez vos calculs.");
const QString Congratulations = QStringLiteral("Félicitations ! Vous avez correctement développé l'expression.");
// Starts with a space because it is worded to follow another sentence; shown alone, it would begin
// with a blank.
const QString SpacesHint = QStringLiteral(" Vérifiez également que vous n'avez pas tapé d'espaces inutiles.");
const QString ResultBoxHelp =
    QStringLiteral("Réduisez les deux produits sans changer l'ordre des termes, sans écrire d'espaces...");
// Said to screen-reader users only, where what is seen does not do by ear.
const QString FirstStageErrorsHeard =
    QStringLiteral("Il y a des erreurs. À corriger : %1. Dans une case, la touche F1 donne son aide.");
const QString FirstStagePassedHeard = QStringLiteral("Première étape juste. Écrivez maintenant le résultat.");
// Order matters: factor, first term, sign, factor, second term, as in AnswerBoxes. Entries 0 and 3
// are identical because k(a + b) gives k × a + k × b, with k written twice.
const std::array<QString, 5> BoxHelp = {
    QStringLiteral("Cette fenêtre doit contenir le facteur qui est distribué."),
    QStringLiteral("Cette fenêtre doit contenir le premier terme de la parenthèse."),
    QStringLiteral("Cette fenêtre doit contenir un signe + ou -, suivant que la parenthèse "
                   "contient une addition ou une soustraction."),
    QStringLiteral("Cette fenêtre doit contenir le facteur qui est distribué."),
    QStringLiteral("Cette fenêtre doit contenir le second terme de la parenthèse."),
};
} // namespace Texts
