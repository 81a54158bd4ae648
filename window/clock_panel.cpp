#include "clock_panel.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

namespace
{
// The text keeps this far from the bevel, as the system's status panels keep it.
constexpr int TextIndent = 2;
} // namespace

ClockPanel::ClockPanel(QWidget *parent)
    : QFrame(parent)
{
    setForegroundRole(QPalette::ButtonText); // the text colour of the system's panels
}

void ClockPanel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    update(contentsRect()); // the bevel stays as it is
}

void ClockPanel::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (!contentsRect().contains(event->rect()))
        drawFrame(&painter);
    style()->drawItemText(&painter, contentsRect().adjusted(0, 0, -TextIndent, 0),
        Qt::AlignRight | Qt::AlignVCenter, palette(), isEnabled(), m_text, foregroundRole());
}
