// The panel of StatusBar1 that shows the clock: a QFrame, so its sunken bevel is Qt's own frame,
// set in the layout, with the text placed by the `alignment` property as a QLabel places it.
//
// A QLabel lays its text out afresh at every change, and the clock changes with every tick: that
// layout was the largest part of the game's own work in play. So the panel lays out the pieces
// that a clock text is made of (each digit and separator, and " Sekunden") once per font, and
// draws the changing number by setting those pieces side by side, once the clock runs. Any other
// text, and the first, is laid out whole.
#pragma once

#include <QFrame>
#include <QGlyphRun>
#include <QList>
#include <QString>

#include <optional>
#include <unordered_map>
#include <utility>

class ClockPanel : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)

public:
    explicit ClockPanel(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    // Setting the text that the panel already shows does nothing, not even a repaint.
    void setText(const QString &text);

    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // A piece of text laid out in the panel's font: its glyphs, from the line's left end on the
    // baseline's height below its top, how far it advances, and where it puts ink.
    struct Piece {
        QList<QGlyphRun> runs;
        qreal advance = 0;
        qreal height = 0; // of the line
        QRectF ink;
    };

    static bool isClockReading(const QString &text);
    Piece layOut(const QString &text) const;
    const Piece &character(char32_t codePoint) const;
    // Calls visit(piece, x, start, end) for each piece of the text, left to right, with its offset
    // from the text's left end and the UTF-16 units of the text that it shows.
    template<typename Visit> void forEachPiece(const QString &text, Visit &&visit) const;
    // Where the text of the given width begins.
    qreal left(qreal width) const;
    qreal top(const QString &text) const;
    QRect textArea() const;
    // Where the two texts differ: the clock's last digits, when the rest stands where it stood.
    QRect changedArea(const QString &before, const QString &after) const;

    QString m_text;
    bool m_clockRunning = false; // one clock reading has followed another
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // Laid out in the current font: the unit, the characters of the numbers shown so far, and the
    // last text that was not a clock reading. The map keeps its entries in place as it grows.
    mutable std::optional<Piece> m_unit;
    mutable std::unordered_map<char32_t, Piece> m_characters;
    mutable std::optional<std::pair<QString, Piece>> m_whole;
};
