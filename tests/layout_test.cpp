// The window as laid out: every control's kind, place, font and starting state, the
// groups, the pictures and the scroll bars.
#include "named_cases.h"
#include "window_fixture.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPushButton>

namespace {

using ::PrintTo; // the cases print by name (named_cases.h)

// One row of the design table. Name does double duty: it is the object name looked up in the
// client area and the suffix of the generated test's name, so it must be unique and made of
// letters and digits.
struct TControlCase {
    const char* Name;
    const char* Kind;
    QRect Place;
    const char* Text; // nullptr: a control without text
    // A null family skips all four font checks, so the size, bold and italic values of such a row
    // are not read; Image1 is the case.
    const char* Family;
    int PixelSize;
    bool Bold, Italic;
    // Compared with isVisible(), which is also false when a parent is hidden, so the window itself
    // has to be on screen before the test body runs.
    bool ShownAtStart;
};

// These are the families asked for. The checks compare through ResolvedFamily(), because a machine
// without the font substitutes another.
const char* const Serif = "Times New Roman";
const char* const Comic = "Comic Sans MS";

class ControlTest : public WindowTest, public testing::WithParamInterface<TControlCase> {};

TEST_P(ControlTest, IsLaidOutAsDesigned) {
    const TControlCase& c = GetParam();
    // The search goes by object name through all descendants. A missing control ends the test
    // here, since everything below dereferences the pointer.
    auto* control = ui().ClientArea->findChild<QWidget*>(c.Name);
    ASSERT_NE(control, nullptr);
    // inherits() walks the meta-object chain by class name, so a subclass of the listed kind
    // passes too.
    EXPECT_TRUE(control->inherits(c.Kind)) << control->metaObject()->className();
    EXPECT_EQ(control->geometry(), c.Place);
    // Has to be read before the show() below, which would make every control look visible from the
    // start.
    EXPECT_EQ(control->isVisible(), c.ShownAtStart);
    control->show(); // a control hidden at start takes its font when first shown
    if (c.Text) {
        // Going through the Qt property lets one line read labels, edit boxes and buttons without
        // casting to each type.
        const QVariant text = control->property("text");
        EXPECT_EQ(text.toString(), QString::fromUtf8(c.Text));
    }
    if (c.Family) {
        // QFontInfo tells which font is really used, whereas control->font() alone would only
        // repeat the request.
        const QFontInfo font(control->font());
        EXPECT_EQ(font.family(), ResolvedFamily(c.Family));
        EXPECT_EQ(font.pixelSize(), c.PixelSize);
        EXPECT_EQ(font.bold(), c.Bold);
        EXPECT_EQ(font.italic(), c.Italic);
    }
}

// clang-format off: one case a line
INSTANTIATE_TEST_SUITE_P(
    Window, ControlTest,
    testing::Values(
        TControlCase{"consigne", "TOpaqueLabel", {56, 112, 7, 31}, "", Serif, 27, false, true, true},
        TControlCase{"Label1", "TOpaqueLabel", {32, 176, 12, 24}, "=", Serif, 21, true, true, false},
        TControlCase{"Label4", "TOpaqueLabel", {32, 224, 12, 24}, "=", Serif, 21, true, true, false},
        TControlCase{"Label2", "TOpaqueLabel", {152, 168, 9, 23}, "x", Comic, 16, false, false, false},
        TControlCase{"Label3", "TOpaqueLabel", {352, 168, 9, 23}, "x", Comic, 16, false, false, false},
        TControlCase{"Image1", "TPicture", {40, 264, 457, 289}, nullptr, nullptr, 0, false, false, false},
        TControlCase{"conseil", "TOpaqueLabel", {56, 280, 353, 177}, "", Comic, 16, false, false, true},
        TControlCase{"Button1", "QPushButton", {56, 40, 137, 33}, "Nouvelle consigne", Comic, 13, false, false, true},
        TControlCase{"Edit1", "TAnswerEdit", {72, 160, 73, 39}, "", Serif, 27, false, true, false},
        TControlCase{"Edit2", "TAnswerEdit", {168, 160, 73, 39}, "", Serif, 27, false, true, false},
        TControlCase{"Edit3", "TAnswerEdit", {248, 168, 17, 31}, "", Comic, 16, false, false, false},
        TControlCase{"Edit4", "TAnswerEdit", {272, 160, 73, 39}, "", Serif, 27, false, true, false},
        TControlCase{"Edit5", "TAnswerEdit", {368, 160, 73, 39}, "", Serif, 27, false, true, false},
        TControlCase{"Edit6", "TAnswerEdit", {72, 208, 177, 39}, "", Serif, 27, false, true, false},
        TControlCase{"Button2", "QPushButton", {496, 160, 73, 33}, "Valider", Comic, 13, false, false, false},
        TControlCase{"Button3", "QPushButton", {136, 496, 57, 25}, "OK", Comic, 13, false, false, false},
        TControlCase{"Button4", "QPushButton", {480, 40, 137, 33}, "Quitter", Comic, 13, false, false, true}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

TEST_F(WindowTest, IsCaptionedPlacedAndSizedAsDesigned) {
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("VELMORANT 5ème"));
    EXPECT_EQ(Window->pos(), QPoint(185, 22));
    // The outer size includes whatever frame the platform reports.
    ASSERT_TRUE(WaitUntil([&] { return Window->frameGeometry().size() == QSize(685, 632); }))
        << Window->frameGeometry().size();
    EXPECT_FALSE(Window->windowIcon().isNull());
    EXPECT_EQ(QFontInfo(Window->font()).family(), ResolvedFamily(Comic));
    EXPECT_EQ(QFontInfo(Window->font()).pixelSize(), 13);
}

// For sibling widgets the order of children() is also the painting order, the last on top. Image1
// comes before conseil and Button3, which lie over it, so the picture cannot cover the advice or
// the OK button. The exact comparison also rejects any additional child object.
TEST_F(WindowTest, ControlsAreCreatedInStackingOrder) {
    QStringList order;
    for (QObject* child : ui().ClientArea->children())
        order << child->objectName();
    EXPECT_EQ(order,
              QStringList({"consigne", "Label1", "Label4", "Label2", "Label3", "Image1", "conseil", "Button1", "Edit1",
                           "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Button2", "Button3", "Button4"}));
}

// The focus chain is a ring through all the widgets of the window, including those that refuse the
// focus. The walk starts at Button1 and stops when it comes round again; the limit of 40 ends it
// if the ring does not lead back.
TEST_F(WindowTest, TabOrderRunsFromNouvelleConsigneToQuitter) {
    QStringList order;
    QWidget* widget = ui().Button1;
    do {
        order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != ui().Button1 && order.size() < 40);
    // Drops labels, containers and the window itself, leaving just the names that take part in
    // tabbing.
    order.removeIf([](const QString& name) { return !name.startsWith("Button") && !name.startsWith("Edit"); });
    EXPECT_EQ(order, QStringList({"Button1", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Button2", "Button3",
                                  "Button4"}));
    for (QWidget* picture : std::initializer_list<QWidget*>{ui().consigne, ui().conseil, ui().Label1, ui().Image1})
        EXPECT_EQ(picture->focusPolicy(), Qt::NoFocus) << picture->objectName().toStdString();
}

TEST_F(WindowTest, NoButtonIsDefaultAndNoCaptionHasAnAccessKey) {
    NewExerciseOnScreen(SevenThreeXMinusTwo); // the focus in a box
    for (QPushButton* button : ui().ClientArea->findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
        // In a QPushButton's text an ampersand marks the next letter as its access key.
        EXPECT_FALSE(button->text().contains('&'));
#if QT_CONFIG(tooltip) // a Qt built without tool tips has none to give
        EXPECT_TRUE(button->toolTip().isEmpty());
#endif
    }
}

TEST_F(WindowTest, EnterPressesOnlyTheFocusedButtonAndEscapeNone) {
    // Prepared ahead of the keys, because the Return press below is what puts this exercise on
    // screen.
    NextExerciseIs(SevenThreeXMinusTwo);
    QTest::keyClick(Window.get(), Qt::Key_Escape);
    EXPECT_TRUE(ui().consigne->text().isEmpty());
    // Escape must have left the focus where it was; otherwise the Return that follows would prove
    // nothing about the focused button.
    ASSERT_EQ(QApplication::focusWidget(), ui().Button1);
    QTest::keyClick(ui().Button1, Qt::Key_Return);
    EXPECT_EQ(ui().consigne->text(), "7(3x-2)");
    EXPECT_TRUE(Window->isVisible());
}

// Other code indexes these groups, so their order matters: labels 0 to 2 belong to the first row
// and Label4 comes last, although Label4 is created second.
TEST_F(WindowTest, GroupsHoldTheRowsInOrder) {
    EXPECT_EQ(ExerciseLabels, (std::array<TOpaqueLabel*, 4>{ui().Label1, ui().Label2, ui().Label3, ui().Label4}));
    EXPECT_EQ(AnswerBoxes,
              (std::array<TAnswerEdit*, 6>{ui().Edit1, ui().Edit2, ui().Edit3, ui().Edit4, ui().Edit5, ui().Edit6}));
    // JudgedBoxes holds the same six controls seen through their base class. The cast converts the
    // pointer first, so that like is compared with like.
    for (std::size_t i = 0; i < AnswerBoxes.size(); ++i)
        EXPECT_EQ(JudgedBoxes[i], static_cast<TBox*>(AnswerBoxes[i]));
    EXPECT_EQ(Form1, Window.get());
}

TEST_F(WindowTest, CreationSeedsTheRandomSourceOnceAndDrawsNothing) {
    EXPECT_EQ(Random.Seeds, 1);
    for (int i = 0; i < 5; ++i)
        NewExerciseOnScreen(SevenThreeXMinusTwo);
    // Still one after five exercises: starting a new exercise must not seed again.
    EXPECT_EQ(Random.Seeds, 1);
}

TEST_F(WindowTest, StartsWithOnlyTheTwoButtonsAndTheFocusOnNouvelleConsigne) {
    QStringList shown;
    // Labels are left out of the list because consigne and conseil count as visible from the
    // start, though they are empty.
    for (QWidget* control : ui().ClientArea->findChildren<QWidget*>())
        if (control->isVisible() && !qobject_cast<QLabel*>(control))
            shown << control->objectName();
    EXPECT_EQ(shown, QStringList({"Button1", "Button4"}));
    EXPECT_TRUE(ui().consigne->text().isEmpty());
    EXPECT_TRUE(ui().conseil->text().isEmpty());
    // The row's position is fixed even while Button2 is hidden, so it is right the moment the
    // button appears.
    EXPECT_EQ(ui().Button2->y(), FirstStageTop);
    for (TAnswerEdit* box : AnswerBoxes) {
        EXPECT_EQ(box->Color(), clWindow);
        EXPECT_FALSE(box->isReadOnly());
    }
    for (const QString& help : HelpTexts)
        EXPECT_TRUE(help.isEmpty());

    EXPECT_EQ(QApplication::focusWidget(), ui().Button1);
    // Tab passes over hidden controls: from Button1 it skips the six boxes, Button2 and Button3 to
    // reach Button4, and the next Tab wraps round to Button1.
    QTest::keyClick(Window.get(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ui().Button4);
    QTest::keyClick(Window.get(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ui().Button1);
}

TEST_F(WindowTest, LabelsAreOpaqueInTheWindowColour) {
    for (TOpaqueLabel* label : ui().ClientArea->findChildren<TOpaqueLabel*>()) {
        // A QLabel lets its parent show through unless it fills its own background; the role then
        // picks the palette colour used for the fill.
        EXPECT_TRUE(label->autoFillBackground());
        EXPECT_EQ(label->backgroundRole(), QPalette::Window);
    }
    EXPECT_TRUE(ui().conseil->wordWrap());
    EXPECT_FALSE(ui().conseil->AutoSize());
}

TEST_F(WindowTest, InstructionLabelGrowsToTheRightWithItsText) {
    // Reads "11(11t+11)" on screen, far wider than the 7 pixels the empty label has at the start.
    NewExerciseOnScreen(MakeExercise(11, 11, 11, true, '+', 't'));
    const QRect place = ui().consigne->geometry();
    EXPECT_EQ(place.topLeft(), QPoint(56, 112));
    // A lower bound and not an exact width, since the label may add margins around the text.
    EXPECT_GE(place.width(), QFontMetrics(ui().consigne->font()).horizontalAdvance("11(11t+11)"));
}

TEST_F(WindowTest, AnswerBoxShowsItsColourAndReadsItBackExactly) {
    TAnswerEdit* box = ui().Edit1;
    // Taken from the palette before any change, so the final comparison holds under whatever
    // colours the platform uses.
    const QColor normal = box->palette().color(QPalette::Base);
    box->SetColor(clErrorMark);
    EXPECT_EQ(box->Color(), clErrorMark);
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(250, 100, 150));
    box->SetColor(clWindow);
    EXPECT_EQ(box->Color(), clWindow);
    EXPECT_EQ(box->palette().color(QPalette::Base), normal);
}

// ---------------------------------------------------------------------------
// The bubble picture

TEST_F(WindowTest, PictureIsDrawnScaledDownAtTheTopLeftWithWhiteTransparent) {
    // The 800 by 500 picture is fitted to the control's width: 457/800 is 0.57125, and 500 times
    // that is 285.6, kept as 285. The control is 289 high, so four rows stay free below.
    EXPECT_EQ(ui().Image1->DrawnSize(), QSize(457, 285));
    const QImage drawn = ui().Image1->Rendered(1.0).toImage();
    ASSERT_EQ(drawn.size(), QSize(457, 285));
    // Inside the bubble, where the advice is written: see-through.
    EXPECT_EQ(qAlpha(drawn.pixel(200, 100)), 0);
    // The bubble's top edge, 4 pixels thick from y 3 of 500: about y 2 to 3 here.
    int darkest = 255;
    // Scans the top six rows of one column. A transparent pixel counts as 255, as its colour
    // channels may well be zero and would pass for black.
    for (int y = 0; y < 6; ++y)
        darkest = std::min(darkest, qAlpha(drawn.pixel(200, y)) == 0 ? 255 : qGray(drawn.pixel(200, y)));
    EXPECT_LT(darkest, 128);
}

TEST_F(WindowTest, PictureIsDrawnAtDeviceResolutionAlsoWhenItChanges) {
    // The browser's zoom, or the window moved to another screen, changes the ratio while
    // the program runs: the picture is drawn afresh for each.
    const std::vector<std::pair<qreal, QSize>> ratios = {
        {1.0, {457, 285}}, {2.0, {914, 570}}, {1.5, {686, 428}}, {1.0, {457, 285}}};
    // Sizes are in device pixels and halves round up: at 1.5, 457 becomes 685.5 and then 686, and
    // 285 becomes 427.5 and then 428. The list ends on 1.0 again to show that going back to an
    // earlier ratio works too.
    for (const auto& [ratio, size] : ratios) {
        const QPixmap sharp = ui().Image1->Rendered(ratio);
        EXPECT_EQ(sharp.size(), size) << ratio;
        EXPECT_EQ(sharp.devicePixelRatio(), ratio);
    }
}

TEST_F(WindowTest, PaintsAtTheScreensResolution) {
    // Opens the bubble, without which Image1 would be hidden and not part of the painted window.
    ShowAdvice("Bonjour", true);
    const qreal ratio = Window->devicePixelRatioF();
    const QImage window = Window->grab().toImage();
    EXPECT_EQ(window.size(), Window->size() * ratio);
    // The owl is painted from a picture scaled to device pixels, not enlarged after.
    const QImage painted = ui().Image1->grab().toImage();
    const QImage picture = ui().Image1->Rendered(ratio).toImage();
    int opaque = 0, same = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) == 255) {
                // Only fully opaque pixels are compared; in the others the background shows
                // through and changes the colour. Image1 is grabbed by itself, so both images
                // share the same origin.
                ++opaque;
                same += painted.pixel(x, y) == picture.pixel(x, y);
            }
    // Keeps the next check from passing on an empty comparison, where both counts would be zero.
    EXPECT_GT(opaque, 1000);
    EXPECT_EQ(same, opaque);
}

// Gives an empty array when the resource cannot be opened, so the caller's size check fails
// cleanly before any byte is read.
QByteArray Resource(const char* path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bytes go through quint8 first because char may be signed, and a byte of 0x80 or more would
// then spread its sign over the higher bits. Example: 8E C3 00 00 gives 0xC38E, which is 50062.
// The caller must make sure that at + 3 is inside the array.
quint32 Le32(const QByteArray& bytes, int at) {
    return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8 | quint32(quint8(bytes[at + 2])) << 16 |
           quint32(quint8(bytes[at + 3])) << 24;
}
quint16 Le16(const QByteArray& bytes, int at) {
    return quint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8);
}

TEST(BubblePicture, IsATwoColourBottomUpBitmap) {
    const QByteArray bmp = Resource(":/bulle.bmp");
    // 62 bytes of headers and palette plus 500 rows of 100 bytes. It is an ASSERT because the
    // fixed offsets below rely on that length.
    ASSERT_EQ(bmp.size(), 50062);
    EXPECT_EQ(bmp.left(2), "BM");
    EXPECT_EQ(Le32(bmp, 2), 50062u);
    EXPECT_EQ(Le32(bmp, 14), 40u);         // info header
    EXPECT_EQ(qint32(Le32(bmp, 18)), 800); // width
    EXPECT_EQ(qint32(Le32(bmp, 22)), 500); // height, positive: bottom-up
    EXPECT_EQ(Le16(bmp, 28), 1);           // bits per pixel
    EXPECT_EQ(Le32(bmp, 30), 0u);          // no compression
    EXPECT_EQ(Le32(bmp, 54), 0x000000u);   // index 0 black
    EXPECT_EQ(Le32(bmp, 58), 0xFFFFFFu);   // index 1 white
    // 14 bytes of file header, 40 of info header and two palette entries of 4 make 62. A row of
    // 800 one-bit pixels takes 100 bytes, already a multiple of 4, so it has no padding.
    EXPECT_EQ(Le32(bmp, 10), 62u);         // pixels right after the palette: 100 bytes a row
}

// The picture's pixels under a rectangle of the window, mapped through the scaling.
int BlackPixelsUnder(const QImage& picture, QRect inWindow) {
    const QRect image(40, 264, 457, 285);
    const double scale = 800.0 / 457;
    // The corner is rounded down and the size up, so a partly covered pixel at the start still
    // counts.
    const QRect area(int((inWindow.left() - image.left()) * scale), int((inWindow.top() - image.top()) * scale),
                     int(std::ceil(inWindow.width() * scale)), int(std::ceil(inWindow.height() * scale)));
    int black = 0;
    // QRect::bottom() and right() name the last row and column inside the rectangle, hence the
    // inclusive comparisons.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            black += picture.pixelColor(x, y) == Qt::black;
    return black;
}

TEST(BubblePicture, LeavesTheAdviceAndOkBlank) {
    const QImage picture(":/bulle.bmp");
    ASSERT_EQ(picture.size(), QSize(800, 500));
    EXPECT_EQ(BlackPixelsUnder(picture, QRect(56, 280, 353, 177)), 0);
    EXPECT_EQ(BlackPixelsUnder(picture, QRect(136, 496, 57, 25)), 0);
    // ... and is drawn: outline, tail and owl take some thousands of pixels.
    int black = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            black += picture.pixelColor(x, y) == Qt::black;
    // The two bounds catch a blank picture on one side and an inverted or filled one on the other.
    EXPECT_GT(black, 8000);
    EXPECT_LT(black, 25000);
}

TEST_F(WindowTest, LongestHelpFitsTheBubble) {
    // This is the text shown for a double-click on Edit3 while it is marked wrong.
    const QString longest = Texts::BoxHelp[2] + Texts::SpacesHint;
    ASSERT_EQ(longest.size(), 177);
    // The width is the label's own 353 pixels, while the height of 10000 leaves the wrapped text
    // free to grow, so the result is the height it really needs.
    const QRect needed =
        QFontMetrics(ui().conseil->font())
            .boundingRect(QRect(0, 0, 353, 10000), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, longest);
    EXPECT_LE(needed.width(), 353);
    EXPECT_LE(needed.height(), 177);
}

// ---------------------------------------------------------------------------
// Scroll bars

struct TScrollCase {
    const char* Name;
    bool BubbleOpen;
    // The cases sit on both sides of each limit: 457 high fits and 456 does not, 553 and 552
    // likewise with the bubble open. The other dimension is left roomy, so that the space taken by
    // one bar does not bring up the second.
    QSize Client;
    bool Horizontal, Vertical;
};

class ScrollBarTest : public WindowTest, public testing::WithParamInterface<TScrollCase> {};

TEST_P(ScrollBarTest, AppearWhenTheWindowIsSmallerThanTheShownControls) {
    const TScrollCase& c = GetParam();
    if (c.BubbleOpen)
        ShowAdvice("Bonjour", true);
    Window->resize(c.Client);
    QScrollArea* area = ui().ScrollArea;
    // A resize may reach the window later, so the size is awaited and pending events are handled
    // before the bars are looked at.
    ASSERT_TRUE(WaitUntil([&] { return Window->size() == c.Client; }));
    QApplication::processEvents();
    EXPECT_EQ(area->horizontalScrollBar()->isVisible(), c.Horizontal);
    EXPECT_EQ(area->verticalScrollBar()->isVisible(), c.Vertical);
    // The extent follows the shown controls. Button4 ends at 480 + 137 = 617. With the bubble
    // closed, conseil is the lowest at 280 + 177 = 457; open, Image1 reaches 264 + 289 = 553.
    EXPECT_EQ(ui().ClientArea->Extent(), QSize(617, c.BubbleOpen ? 553 : 457));
    EXPECT_EQ(ui().Button4->geometry(), QRect(480, 40, 137, 33)); // nothing moves
}

// clang-format off: one case a line
INSTANTIATE_TEST_SUITE_P(Extents, ScrollBarTest,
                         testing::Values(TScrollCase{"ClosedRoomEnough", false, {700, 457}, false, false},
                                         TScrollCase{"ClosedTooLow", false, {700, 456}, false, true},
                                         TScrollCase{"ClosedTooNarrow", false, {616, 600}, true, false},
                                         TScrollCase{"OpenRoomEnough", true, {700, 553}, false, false},
                                         TScrollCase{"OpenTooLow", true, {700, 552}, false, true},
                                         TScrollCase{"Maximised", true, {1600, 1200}, false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

TEST_F(WindowTest, ScrollBarsGoWhenTheBubbleCloses) {
    // A height of 500 lies between the closed extent of 457 and the open one of 553, so the bubble
    // alone decides whether the vertical bar is needed.
    Window->resize(700, 500);
    ASSERT_TRUE(WaitUntil([&] { return Window->size() == QSize(700, 500); }));
    ShowAdvice("Bonjour", true);
    EXPECT_TRUE(WaitUntil([&] { return ui().ScrollArea->verticalScrollBar()->isVisible(); }));
    ShowAdvice(QString(), false);
    EXPECT_TRUE(WaitUntil([&] { return !ui().ScrollArea->verticalScrollBar()->isVisible(); }));
}

} // namespace
