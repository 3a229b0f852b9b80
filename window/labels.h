// The window's texts and picture: labels drawn on the window's colour, the bubble's
// text, and the owl and bubble pictures.
#pragma once

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <QWidget>

// A label that fills its rectangle with the window's colour before drawing its text,
// and, when autoSize is on, fits its size to each new caption.
class TOpaqueLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(bool autoSize READ AutoSize WRITE setAutoSize)
public:
    explicit TOpaqueLabel(QWidget* parent = nullptr);

    bool AutoSize() const { return FitsText; }
    void setAutoSize(bool on) { FitsText = on; }

    // Sets the text; a self-sizing label grows or shrinks from its top-left corner.
    void SetCaption(const QString& caption);

private:
    bool FitsText = false;
};

// The bubble's text: a label that screen readers know as a notification, spoken when
// the bubble opens with it.
class TAdviceText : public TOpaqueLabel {
    Q_OBJECT
public:
    using TOpaqueLabel::TOpaqueLabel;

    // What a screen reader says in place of the text, where the text alone would not
    // do by ear; empty: the text itself.
    QString Spoken() const { return SpokenInstead; }
    void SetSpoken(const QString& spoken) { SpokenInstead = spoken; }

private:
    QString SpokenInstead;
};

// A picture scaled down to fit the widget, proportions kept, drawn at the top-left
// corner, with white left transparent. The picture is decoded when first painted.
class TPicture : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString source READ Source WRITE setSource)
public:
    explicit TPicture(QWidget* parent = nullptr);

    QString Source() const { return SourcePath; }
    void setSource(const QString& path);

    // The size the picture is drawn at, in the widget's own pixels.
    QSize DrawnSize() const;
    // The picture as drawn at the given device pixel ratio, white transparent.
    QPixmap Rendered(qreal devicePixelRatio) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& Original() const;

    QString SourcePath;
    mutable QImage Decoded;
    mutable QPixmap Cache;
};
