// The exercise window: its controls, the advice bubble, the help texts and the flow
// of an exercise through its two stages.
//
// The design's names, as the code and resources/jeu.ui use them:
//   Form1                the window (TForm1); null when there is none
//   Button1              "Nouvelle consigne": draws a new exercise (Button1Click)
//   Button2              "Valider": judges the current stage (Button2Click); its row is
//                        the stage (CurrentStage, SetStage)
//   Button3              "OK": closes the owl's bubble (Button3Click)
//   Button4              "Quitter": closes the window (Button4Click)
//   consigne             the instruction, k(a + b), as shown
//   Edit1 ... Edit5      the first stage's boxes: factor, first term, sign, factor,
//                        second term; heard as "facteur du premier terme", "premier
//                        terme", "signe", "facteur du second terme", "second terme"
//   Edit6                the result box, the second stage's ("résultat développé et
//                        réduit")
//   Label1 ... Label4    the "=", "×", "×" of the first stage's row and the "=" of the
//                        result's (ExerciseLabels)
//   Image1, conseil      the owl with its bubble, and the bubble's text (ShowAdvice)
//   AnswerBoxes          Edit1 ... Edit6 in that order; JudgedBoxes (exercise/) are the
//                        same boxes as the judging sees them, by text and colour alone
//   HelpTexts            each first-stage box's help, opened by a double-click or F1
//   clErrorMark          the pink of a box judged wrong
#pragma once

#include "answer_box.h"
#include "frame_fit.h"
#include "labels.h"
#include "owl_texts.h"
#include "stage_rows.h"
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

// The one window of the run; null before it is created and after it is destroyed.
extern TForm1* Form1;

// The "=", "x", "x" of the first-stage row, then the "=" of the result row.
extern std::array<TOpaqueLabel*, 4> ExerciseLabels;

// Factor, first term, sign, factor, second term, then the result box.
extern std::array<TAnswerEdit*, 6> AnswerBoxes;

// The help of the five first-stage boxes, in the order of AnswerBoxes; empty until
// the first exercise.
extern std::array<QString, 5> HelpTexts;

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

// The stage marker, the row "Valider" stands on: FirstStageTop and SecondStageTop, which
// the build writes from the form (stage_rows.h, by cmake/form-rows.cmake).

// The stage an exercise is at. The window keeps it as the row "Valider" stands on;
// these two read and move that row, and nothing else does.
enum class TStage {
    First,  // the five first-stage boxes are judged (also before any exercise)
    Second, // the result box is judged
    Unknown // "Valider" on neither row: "Valider" judges nothing
};
TStage CurrentStage();
void SetStage(TStage stage);
