// The status bar `StatusBar1`: one sunken panel spanning the whole bar, its text flush right, no
// size grip. Its font is given as a face and a character height in pixels, as the layout stores
// it; a missing face falls back to the system's sans-serif face.
#pragma once

#include <QStaticText>
#include <QWidget>

class StatusBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString panelText READ panelText WRITE setPanelText)
    Q_PROPERTY(Qt::Alignment panelAlignment READ panelAlignment WRITE setPanelAlignment)
    Q_PROPERTY(QString fontFace READ fontFace WRITE setFontFace)
    Q_PROPERTY(int fontCharacterHeight READ fontCharacterHeight WRITE setFontCharacterHeight)

public:
    explicit StatusBar(QWidget *parent = nullptr);

    QString panelText() const { return m_text; }
    // Setting the text that the panel already shows does nothing, not even a repaint.
    void setPanelText(const QString &text);

    Qt::Alignment panelAlignment() const { return m_alignment; }
    void setPanelAlignment(Qt::Alignment alignment);

    QString fontFace() const { return m_fontFace; }
    void setFontFace(const QString &face);
    int fontCharacterHeight() const { return m_characterHeight; }
    void setFontCharacterHeight(int pixels);

    // The sunken panel, in the bar's coordinates; the text sits inside it.
    QRect panelRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyFont();
    QRect textArea() const; // inside the bevel, less the text margins

    QString m_text;
    QStaticText m_shownText; // m_text laid out in the bar's font
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QString m_fontFace;
    int m_characterHeight = 11;
};
