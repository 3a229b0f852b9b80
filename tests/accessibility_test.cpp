// The window as a screen reader and a keyboard-only pupil meet it.
#include "window_fixture.h"

#include <QAccessible>

#include <vector>

namespace {

QString AccessibleName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("<none>");
}

TEST_F(WindowTest, BoxesAndPictureHaveFrenchAccessibleNamesAndNoHints) {
    const std::vector<std::pair<QWidget*, QString>> names = {{ui().Edit1, "facteur"},
                                                             {ui().Edit2, "premier terme"},
                                                             {ui().Edit3, "signe"},
                                                             {ui().Edit4, "facteur"},
                                                             {ui().Edit5, "second terme"},
                                                             {ui().Edit6, "résultat développé et réduit"},
                                                             {ui().Image1, "la chouette et sa bulle"}};
    for (const auto& [widget, name] : names) {
        EXPECT_EQ(AccessibleName(widget), name) << widget->objectName().toStdString();
        // (A Qt built without tool tips or What's This has none to give.)
#if QT_CONFIG(tooltip)
        EXPECT_TRUE(widget->toolTip().isEmpty());
#endif
#if QT_CONFIG(whatsthis)
        EXPECT_TRUE(widget->whatsThis().isEmpty());
#endif
    }
    EXPECT_EQ(AccessibleName(ui().Button1), "Nouvelle consigne");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(ui().Image1)->role(), QAccessible::Graphic);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Window.get())->role(), QAccessible::Window);
    EXPECT_EQ(AccessibleName(Window.get()), "VELMORANT 5ème");
}

// Presses a key where the keyboard focus is, as a real keyboard does.
void Press(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
}
void TypeHere(const QString& text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
}

TEST_F(WindowTest, WholeExercisePlaysWithTheKeyboardAlone) {
    NextExerciseIs(SevenThreeXMinusTwo);
    ASSERT_EQ(QApplication::focusWidget(), ui().Button1);
    Press(Qt::Key_Space); // "Nouvelle consigne"
    ASSERT_EQ(QApplication::focusWidget(), ui().Edit1);

    // A first try with the sign wrong; Enter judges nothing.
    const std::array<QString, 5> firstTry = {"7", "3x", "+", "7", "2"};
    for (std::size_t i = 0; i < 5; ++i) {
        ASSERT_EQ(QApplication::focusWidget(), AnswerBoxes[i]);
        TypeHere(firstTry[i]);
        Press(Qt::Key_Return);
        Press(Qt::Key_Tab);
    }
    EXPECT_FALSE(ui().Edit1->isReadOnly());
    ASSERT_EQ(QApplication::focusWidget(), ui().Button2); // the hidden result box is skipped
    Press(Qt::Key_Space);
    EXPECT_EQ(ui().Edit3->Color(), clErrorMark);
    EXPECT_EQ(Bubble(), Texts::FirstStageAdvice);

    // Back to the sign box: its whole text is selected, so typing replaces it.
    Press(Qt::Key_Backtab);
    Press(Qt::Key_Backtab);
    Press(Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), ui().Edit3);
    EXPECT_EQ(ui().Edit3->selectedText(), "+");
    TypeHere("-");
    for (int i = 0; i < 3; ++i)
        Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), ui().Button2);
    Press(Qt::Key_Space);
    ASSERT_EQ(QApplication::focusWidget(), ui().Edit6);
    EXPECT_EQ(ui().Button2->y(), SecondStageTop);

    TypeHere(SevenThreeXMinusTwoResult);
    Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), ui().Button2);
    Press(Qt::Key_Space);
    EXPECT_EQ(Bubble(), Texts::Congratulations);
    EXPECT_FALSE(ui().Button2->isVisible());
}

} // namespace
