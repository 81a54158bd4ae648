// The panel of StatusBar1 that shows the clock: a QFrame, so its sunken bevel is Qt's own frame,
// set in the layout, with its text drawn flush right as a QLabel of the same font draws it, two
// pixels in from the bevel.
//
// The clock's text changes every tick, and only in its digits. A QLabel measures the text anew each
// time and asks the status bar to lay itself out again; the panel lays a text out once for its
// shape (its length, its separators and where its digits stand) and draws each later reading of
// that shape with the same glyphs in the same places, its own digits put in.
#pragma once

#include <QFont>
#include <QFrame>
#include <QGlyphRun>
#include <QList>
#include <QString>

#include <array>
#include <optional>

class ClockPanel : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit ClockPanel(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect textArea() const;
    void placeGlyphs();
    bool swapDigits();
    bool digitsInterchangeable();

    QString m_text;
    // The glyphs of m_placedText as the panel draws them, laid out in m_placedFont for m_placedIn.
    QString m_placedText;
    QFont m_placedFont;
    QRect m_placedIn;
    QList<QGlyphRun> m_glyphs;
    QPointF m_glyphsAt;
    std::optional<bool> m_digitsInterchangeable; // in the glyphs of m_placedText; asked at the first swap
    std::array<quint32, 10> m_digitGlyphs {};
};
