// The exercise window: its controls, the advice bubble, the help texts and the flow
// of an exercise through its two stages.
#pragma once

#include "answer_box.h"
#include "labels.h"
#include "ui_jeu.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The controls as laid out in jeu.ui. The window owns them; the routines of the
    // flow reach them through Form1 and the groups.
    Ui::TForm1 ui;

    void Button1Click(QObject* Sender);
    void FormCreate(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Button3Click(QObject* Sender);
    void Edit1DblClick(QObject* Sender);
    void Edit6DblClick(QObject* Sender);
    void Button4Click(QObject* Sender);

signals:
    // "Nouvelle consigne" has shown a new exercise.
    void ExerciseShown();
    // "Valider" has judged `stage` (1: the five first-stage boxes, 2: the result box):
    // the texts as typed, those expected, in the boxes' order, and whether all are right.
    // Sent once the window has answered the press.
    void StageJudged(int stage, const QStringList& answers, const QStringList& expected, bool right);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Places the window at its designed place and outer size, or, on a screen too
    // small for that, moves and shrinks it just enough to lie wholly on the screen.
    void FitFrame();
    void ApplyPixelFonts();
    static void ApplyPixelFont(QWidget* widget);
    bool OuterSizeFitted = false;
};

// The window's place on the screen and its outer size, frame included.
inline constexpr QRect DesignedFrame{185, 22, 685, 632};

// Where a window wants `frame` (outer rectangle) on a screen whose free area is
// `available`: `frame` itself when it fits; otherwise shrunk to at most the free
// area's size and moved the least that puts it wholly inside.
QRect FitOnScreen(const QRect& frame, const QRect& available);

// The one window of the run; null before it is created and after it is destroyed.
extern TForm1* Form1;

// The "=", "x", "x" of the first-stage row, then the "=" of the result row.
extern std::array<TOpaqueLabel*, 4> ExerciseLabels;

// Factor, first term, sign, factor, second term, then the result box.
extern std::array<TAnswerEdit*, 6> AnswerBoxes;

// The help of the five first-stage boxes, in the order of AnswerBoxes; empty until
// the first exercise.
extern std::array<QString, 5> HelpTexts;

// What the bubble says.
namespace Texts {
extern const QString FirstStageAdvice;
extern const QString SecondStageAdvice;
extern const QString Congratulations;
extern const QString SpacesHint;
extern const QString ResultBoxHelp;
extern const std::array<QString, 5> BoxHelp;
// Said to screen-reader users only: the wrong boxes' names in place of %1; the passage
// to the second stage.
extern const QString FirstStageErrorsHeard;
extern const QString FirstStagePassedHeard;
} // namespace Texts

// Shows or hides a control. A hidden control that held the focus leaves it to the
// window, not to the next control.
void SetShown(QWidget* control, bool shown);

// Opens the bubble with `text` when `shown`, or closes it; a closed bubble is passed
// the empty text. `heard`, where given, is what screen readers say in place of `text`.
void ShowAdvice(const QString& text, bool shown, const QString& heard = QString());

// The window without an exercise: bubble closed, boxes and labels hidden, "Valider"
// back on the first-stage row.
void ResetWindow();

// Shows the current exercise and opens its first stage.
void ShowExercise();

// firstStage: the five first-stage boxes, else the result box alone.
void SetBoxesReadOnly(bool firstStage, bool readOnly);

void PassToSecondStage();
void ShowSuccess();

// The stage marker: the row "Valider" stands on.
inline constexpr int FirstStageTop = 160;
inline constexpr int SecondStageTop = 208;
