#include "clock_panel.h"

#include <QPainter>
#include <QStyle>

namespace
{
// The text keeps this far from the bevel, as the system's status panels keep it.
constexpr int TextIndent = 2;
} // namespace

void ClockPanel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    update(contentsRect()); // the bevel stays as it is
}

void ClockPanel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update(contentsRect());
}

QRect ClockPanel::textArea() const
{
    QRect area = contentsRect();
    if (m_alignment & Qt::AlignRight)
        area.setRight(area.right() - TextIndent);
    else if (m_alignment & Qt::AlignLeft)
        area.setLeft(area.left() + TextIndent);
    return area;
}

void ClockPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    style()->drawItemText(&painter, textArea(), static_cast<int>(m_alignment), palette(), isEnabled(), m_text,
        QPalette::ButtonText);
}
