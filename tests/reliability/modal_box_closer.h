// Dismisses every message box as soon as it shows, with its OK button, and notes its caption and
// text: the game's end-of-round box "Ende" and the application's error box "Quaderflucht" alike.
// It polls from a timer, which also runs inside a box's own event loop.
#pragma once

#include <QFont>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

#include <vector>

struct SeenBox {
    QString caption;
    QString text;
    QFont font; // the font the text is drawn in
    QMessageBox::Icon icon;
};

class ModalBoxCloser : public QObject
{
public:
    ModalBoxCloser();

    const std::vector<SeenBox> &seen() const { return m_seen; }
    int count(const QString &caption) const;

private:
    void dismissActiveBox();

    QTimer m_timer;
    std::vector<SeenBox> m_seen;
};
