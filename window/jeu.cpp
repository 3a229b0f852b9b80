#include "jeu.h"

#include "look.h"
#include "speech.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWindow>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

#include <algorithm>

TForm1* Form1 = nullptr;
std::array<TOpaqueLabel*, 4> ExerciseLabels{};
std::array<TAnswerEdit*, 6> AnswerBoxes{};
std::array<QString, 5> HelpTexts;

// ---------------------------------------------------------------------------
// The window

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    Form1 = this;
    // The window's font first: the controls lay out their text as they are created,
    // and each font they meet on the way is loaded from disk. The client area and
    // its controls are created before they are placed in the window, so they start
    // from the program's font (SetUpApplication), which is the same.
    setFont(WindowFont());
    ui.setupUi(this);
    ApplyPixelFonts();
    setWindowIcon(WindowIcon());
    ui.ScrollArea->viewport()->setBackgroundRole(QPalette::Window);
    ui.ClientArea->SetNextStep(ui.Button2);

    // Every text the pupil sees is French: no control, scroll bar or the window itself
    // offers Qt's own (English) context menus.
    setContextMenuPolicy(Qt::PreventContextMenu);
    for (QWidget* widget : findChildren<QWidget*>())
        widget->setContextMenuPolicy(Qt::PreventContextMenu);
    FitFrame();

    connect(ui.Button1, &QPushButton::clicked, this, [this] { Button1Click(ui.Button1); });
    connect(ui.Button2, &QPushButton::clicked, this, [this] { Button2Click(ui.Button2); });
    connect(ui.Button3, &QPushButton::clicked, this, [this] { Button3Click(ui.Button3); });
    connect(ui.Button4, &QPushButton::clicked, this, [this] { Button4Click(ui.Button4); });
    for (TAnswerEdit* box : {ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4, ui.Edit5}) {
        connect(box, &TAnswerEdit::doubleClicked, this, [this, box] { Edit1DblClick(box); });
        connect(box, &TAnswerEdit::helpRequested, this, [this, box] { Edit1DblClick(box); });
    }
    connect(ui.Edit6, &TAnswerEdit::doubleClicked, this, [this] { Edit6DblClick(ui.Edit6); });
    connect(ui.Edit6, &TAnswerEdit::helpRequested, this, [this] { Edit6DblClick(ui.Edit6); });

    FormCreate(this);
}

TForm1::~TForm1() {
    // The groups only borrowed the controls, which go with the window.
    ExerciseLabels = {};
    AnswerBoxes = {};
    JudgedBoxes = {};
    Form1 = nullptr;
}

void TForm1::FormCreate(QObject*) {
    Randomize();
    ExerciseLabels = {ui.Label1, ui.Label2, ui.Label3, ui.Label4};
    AnswerBoxes = {ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4, ui.Edit5, ui.Edit6};
    // The checks see the same boxes through their text and colour alone.
    std::copy(AnswerBoxes.begin(), AnswerBoxes.end(), JudgedBoxes.begin());
}

void TForm1::ApplyPixelFonts() {
    for (QWidget* widget : findChildren<QWidget*>()) {
        if (!widget->property("pixelFont").isValid())
            continue;
        // A control hidden at start takes its font when first shown: loading a font
        // is a good part of the start-up, and only what is seen needs one yet.
        if (widget->isHidden())
            widget->installEventFilter(this);
        else
            ApplyPixelFont(widget);
    }
}

void TForm1::ApplyPixelFont(QWidget* widget) {
    widget->setFont(PixelFont(widget->property("pixelFont").toString()));
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShowToParent) {
        watched->removeEventFilter(this);
        ApplyPixelFont(static_cast<QWidget*>(watched));
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::FitFrame() {
    const QSize frame = frameGeometry().size() - geometry().size();
    const QRect outer = FitOnScreen(DesignedFrame, screen()->availableGeometry());
    move(outer.topLeft());
    const QSize client = outer.size() - frame;
    resize(client);
    const QWindow* window = windowHandle();
    if (outer == DesignedFrame || !window || !window->handle())
        return;
    resize(ClientWithinNativeScreen(client, outer.topLeft(),
                                    screen()->devicePixelRatio() / screen()->handle()->devicePixelRatio(),
                                    window->handle()->frameMargins(), screen()->handle()->availableGeometry()));
}

bool TForm1::event(QEvent* event) {
    // The outer size includes the frame, known only once a window manager has framed
    // the window: then the client area gives up what the frame takes.
    if (!OuterSizeFitted &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::WindowActivate)) {
        const QSize frame = frameGeometry().size() - geometry().size();
        if (frame.width() > 0 || frame.height() > 0) {
            OuterSizeFitted = true;
            FitFrame();
        }
    }
    return QWidget::event(event);
}

// ---------------------------------------------------------------------------
// The advice bubble

void SetShown(QWidget* control, bool shown) {
    // Qt would pass the focus of a control it hides to the next one in the tab order,
    // where the pupil's next Enter or Space would press it ("Quitter" after "OK"). The
    // window keeps the focus instead: keys press nothing until a click or Tab.
    if (!shown && control->hasFocus())
        Form1->setFocus(Qt::OtherFocusReason);
    control->setVisible(shown);
}

void ShowAdvice(const QString& text, bool shown, const QString& heard) {
    SetShown(Form1->ui.Image1, shown);
    SetShown(Form1->ui.Button3, shown);
    Form1->ui.conseil->SetSpoken(heard);
    Form1->ui.conseil->SetCaption(text);
    // "OK" tells what the owl says: a screen-reader user who missed it, or wants it
    // again, hears it on reaching the button that closes it.
    Form1->ui.Button3->setAccessibleDescription(shown ? HeardText(Form1->ui.conseil) : QString());
    if (shown && !text.isEmpty()) {
        // What the owl says comes into view, scrolled the least: "Valider", just
        // pressed and so in view, stays there where both fit.
        Form1->ui.ClientArea->ShowWhole(Form1->ui.conseil);
        Announce(Form1->ui.conseil);
    }
}

void TForm1::Button3Click(QObject*) {
    ShowAdvice(QString(), false);
}

void TForm1::Edit1DblClick(QObject* Sender) {
    for (std::size_t i = 0; i < HelpTexts.size(); ++i)
        if (AnswerBoxes[i] == Sender) {
            const bool marked = AnswerBoxes[i]->Color() == clErrorMark;
            ShowAdvice(marked ? HelpTexts[i] + Texts::SpacesHint : HelpTexts[i], true);
            return;
        }
}

void TForm1::Edit6DblClick(QObject*) {
    ShowAdvice(Texts::ResultBoxHelp, true);
}

// ---------------------------------------------------------------------------
// The flow of an exercise

void TForm1::Button1Click(QObject*) {
    ResetWindow();
    NewExercise();
    ShowExercise();
    emit ExerciseShown();
}

void ResetWindow() {
    SetStage(TStage::First);
    ShowAdvice(QString(), false);
    for (TAnswerEdit* box : AnswerBoxes)
        SetShown(box, false);
    for (TOpaqueLabel* label : ExerciseLabels)
        label->hide();
    HelpTexts = Texts::BoxHelp;
}

void ShowExercise() {
    const QString instruction = QString::fromStdString(InstructionText());
    Form1->ui.consigne->SetCaption(instruction);
    // A screen reader tells the instruction with the boxes where the pupil starts each
    // stage, and reads its minus signs.
    const QString spoken = SpokenExpression(instruction);
    Form1->ui.consigne->setAccessibleName(spoken);
    AnswerBoxes[0]->SetInstruction(spoken);
    AnswerBoxes[5]->SetInstruction(spoken);
    for (std::size_t i = 0; i < 3; ++i)
        ExerciseLabels[i]->show();
    for (std::size_t i = 0; i < 5; ++i) {
        AnswerBoxes[i]->show();
        AnswerBoxes[i]->Clear();
    }
    Form1->ui.Button2->show();
    SetBoxesReadOnly(true, false);
    AnswerBoxes[0]->setFocus();
}

void SetBoxesReadOnly(bool firstStage, bool readOnly) {
    if (firstStage)
        for (std::size_t i = 0; i < 5; ++i)
            AnswerBoxes[i]->setReadOnly(readOnly);
    else
        AnswerBoxes[5]->setReadOnly(readOnly);
}

namespace {

// The advice after a wrong first stage as a screen reader says it: which boxes are
// pink, by the names they are heard by, and the keyboard's way to their help, in place
// of the double-click a screen-reader user does not make.
QString WrongBoxesHeard() {
    QStringList wrong;
    for (std::size_t i = 0; i < 5; ++i)
        if (AnswerBoxes[i]->Color() == clErrorMark)
            wrong << AnswerBoxes[i]->accessibleName();
    return Texts::FirstStageErrorsHeard.arg(wrong.join(QStringLiteral(", ")));
}

// The texts of JudgedBoxes[first] to JudgedBoxes[first + count - 1], as typed.
QStringList JudgedTexts(std::size_t first, std::size_t count) {
    QStringList texts;
    for (std::size_t i = first; i < first + count; ++i)
        texts << QString::fromStdString(JudgedBoxes[i]->Text());
    return texts;
}

} // namespace

TStage CurrentStage() {
    switch (Form1->ui.Button2->y()) {
    case FirstStageTop:
        return TStage::First;
    case SecondStageTop:
        return TStage::Second;
    default:
        return TStage::Unknown;
    }
}

void SetStage(TStage stage) {
    if (stage != TStage::Unknown)
        Form1->ui.Button2->move(Form1->ui.Button2->x(), stage == TStage::First ? FirstStageTop : SecondStageTop);
}

void TForm1::Button2Click(QObject*) {
    const TStage stage = CurrentStage();
    if (stage == TStage::First) {
        QStringList expected;
        for (const std::string& text : ExpectedBoxTexts(Exercise))
            expected << QString::fromStdString(text);
        const bool right = CheckFirstStage();
        if (right)
            PassToSecondStage();
        else
            ShowAdvice(Texts::FirstStageAdvice, true, WrongBoxesHeard());
        emit StageJudged(1, JudgedTexts(0, 5), expected, right);
    } else if (stage == TStage::Second) {
        const bool right = CheckSecondStage();
        if (right)
            ShowSuccess();
        else
            ShowAdvice(Texts::SecondStageAdvice, true);
        emit StageJudged(2, JudgedTexts(5, 1), {QString::fromStdString(ExpectedResultText(Exercise))}, right);
    }
}

void PassToSecondStage() {
    SetBoxesReadOnly(true, true);
    SetBoxesReadOnly(false, false);
    AnswerBoxes[5]->Clear();
    AnswerBoxes[5]->SetArrivalNote(Texts::FirstStagePassedHeard);
    AnswerBoxes[5]->show();
    ExerciseLabels[3]->show();
    AnswerBoxes[5]->setFocus();
    SetStage(TStage::Second);
    ShowAdvice(QString(), false);
}

void ShowSuccess() {
    // "Valider" goes first: the focus it leaves to the window is announced before the
    // congratulations, not over them.
    SetShown(Form1->ui.Button2, false);
    ShowAdvice(Texts::Congratulations, true);
    SetBoxesReadOnly(false, true);
}

void TForm1::Button4Click(QObject*) {
    close();
}
