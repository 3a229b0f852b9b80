// A shown window with a scripted random source, and real input to drive it.
#pragma once

#include "application.h"
#include "jeu.h"
#include "look.h"
#include "scripted_random.h"

#include <QApplication>
#include <QFontInfo>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

// The family a font the window names (such as "Times New Roman") resolves to on this
// machine. Which one that is (the named family, its stand-in, the system's generic
// family) is asserted once, by the Fonts test of screen_test.cpp.
inline QString ResolvedFamily(const char* named) {
    return QFontInfo(PixelFont(QString::fromUtf8(named) + QStringLiteral(", 16px"))).family();
}

// Readable values in failure messages.
inline void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << " x " << size.height();
}
inline void PrintTo(const QPoint& point, std::ostream* out) {
    *out << "(" << point.x() << ", " << point.y() << ")";
}
inline void PrintTo(const QRect& rect, std::ostream* out) {
    *out << "(" << rect.x() << ", " << rect.y() << ") " << rect.width() << " x " << rect.height();
}
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline std::ostream& operator<<(std::ostream& out, const QSize& size) {
    PrintTo(size, &out);
    return out;
}
inline std::ostream& operator<<(std::ostream& out, const QRect& rect) {
    PrintTo(rect, &out);
    return out;
}

// Waits for the event loop to make `condition` true; false if it never does.
inline bool WaitUntil(const std::function<bool()>& condition, int milliseconds = 5000) {
    return QTest::qWaitFor(condition, milliseconds);
}

// 7(3x-2), with its right answers.
inline const TExercise SevenThreeXMinusTwo = MakeExercise(7, 3, 2, true, '-', 'x');
inline const std::array<QString, 5> SevenThreeXMinusTwoBoxes = {"7", "3x", "-", "7", "2"};
inline const QString SevenThreeXMinusTwoResult = "21x-14";

class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        // Each test is a fresh run: the program-wide values start empty.
        Exercise = {};
        HelpTexts = {};
        CaretRest()->SetDelay(std::chrono::seconds(10)); // blinking, as at the program's start
        Window = std::make_unique<TForm1>();
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    }
    void TearDown() override { Window.reset(); }

    // Draws `exercise` at the next "Nouvelle consigne".
    void NextExerciseIs(const TExercise& exercise) { Random.Queue(DrawsFor(exercise)); }

    void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    void DoubleClick(QWidget* widget) { QTest::mouseDClick(widget, Qt::LeftButton); }
    // Replaces a box's text as a pupil would: select it all and type over it.
    void Type(TAnswerEdit* box, const QString& text) {
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(box, c.toLatin1());
            else // no key of its own: the keyboard sends the character alone
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    void TypeFirstStage(const std::array<QString, 5>& texts) {
        for (std::size_t i = 0; i < texts.size(); ++i)
            Type(AnswerBoxes[i], texts[i]);
    }
    void NewExerciseOnScreen(const TExercise& exercise) {
        NextExerciseIs(exercise);
        Click(ui().Button1);
    }
    // The first stage of 7(3x-2) answered right and judged: the result box open.
    void PassFirstStage() {
        TypeFirstStage(SevenThreeXMinusTwoBoxes);
        Click(ui().Button2);
    }

    Ui::TForm1& ui() { return Window->ui; }
    QString Bubble() const { return Window->ui.conseil->text(); }
    bool BubbleOpen() const { return Window->ui.Image1->isVisible() && Window->ui.Button3->isVisible(); }

    TScriptedRandom Random; // installed before the window seeds it
    std::unique_ptr<TForm1> Window;
};
