/*
 * Every 2 ms a timer looks for a visible modal message box, records it and closes it; count
 * searches those records by caption.
 */
#include "modal_box_closer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <algorithm>

ModalBoxCloser::ModalBoxCloser()
{
    connect(&m_timer, &QTimer::timeout, this, &ModalBoxCloser::dismissActiveBox);
    m_timer.start(2);
}

int ModalBoxCloser::count(const QString &caption) const
{
    return static_cast<int>(std::count_if(
        m_seen.begin(), m_seen.end(), [&](const SeenBox &box) { return box.caption == caption; }));
}

void ModalBoxCloser::dismissActiveBox()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    // Recorded before the click, which ends the box; the entry holds its own copies and outlives
    // it.
    m_seen.push_back({box->windowTitle(), box->text(), box->font(), box->icon()});
    if (QAbstractButton *ok = box->button(QMessageBox::Ok))
        ok->click();
    else
        box->close();
}
