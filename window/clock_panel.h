// The panel of StatusBar1 that shows the clock: a QFrame, so its sunken bevel is Qt's own frame,
// set in the layout, with its text drawn flush right as a QLabel of the same font draws it, two
// pixels in from the bevel.
//
// The clock's text changes every tick. A QLabel measures it anew each time and asks the status bar
// to lay itself out again; the panel only draws the text again, inside the bevel.
#pragma once

#include <QFrame>
#include <QString>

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
    QString m_text;
};
