// Plays the real game window through many rounds, unattended, for the memory checker: presses with
// every button, drags in and out of the field, double clicks, ticks from the real timer and called
// directly, touches, and every end-of-round box dismissed with its OK button.
//
//   play_rounds [ROUNDS] [SEED]
//
// Exits 0 when every round ended with the box "Ende" and no error box showed, 1 otherwise.
#include "box_presenter.h"
#include "game_handlers.h"
#include "main_form.h"
#include "modal_box_closer.h"
#include "playfield_image.h"
#include "start_up.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace
{

constexpr int TicksBeforeForcedTouch = 150;

class RoundPlayer
{
public:
    RoundPlayer(TForm1 &form, GameState &state, unsigned seed)
        : m_form(form)
        , m_state(state)
        , m_dice(seed)
    {
    }

    // One round: from the first press to the dismissed box. Returns the number of ticks it took.
    int playRound(const ModalBoxCloser &boxes)
    {
        const int endedBefore = boxes.count(QStringLiteral("Ende"));
        QWidget *img = m_form.img;
        // Grab the square with a random button at a random point of it.
        const Qt::MouseButton grab = button();
        const QPoint onSquare(static_cast<int>(m_dice() % SquareSize), static_cast<int>(m_dice() % SquareSize));
        QTest::mouseMove(img, onSquare);
        QTest::mousePress(img, grab, {}, onSquare);
        Qt::MouseButtons held = grab;
        int ticks = 0;
        while (boxes.count(QStringLiteral("Ende")) == endedBefore) {
            if (ticks == TicksBeforeForcedTouch)
                putBlockOnSquare();
            switch (m_dice() % 8) {
            case 0: // a drag step inside the field
                QTest::mouseMove(
                    img, QPoint(static_cast<int>(m_dice() % FieldSize), static_cast<int>(m_dice() % FieldSize)));
                break;
            case 1: // far outside the field and the window
                QTest::mouseMove(img, QPoint(static_cast<int>(m_dice() % (3 * FieldSize)) - FieldSize, -50));
                break;
            case 2: { // a click with another button, or a double click
                const Qt::MouseButton other = button();
                const QPoint at(static_cast<int>(m_dice() % FieldSize), static_cast<int>(m_dice() % FieldSize));
                if (held & other)
                    break;
                if (m_dice() % 2)
                    QTest::mouseDClick(img, other, {}, at);
                else
                    QTest::mouseClick(img, other, {}, at);
                break;
            }
            case 3: // let the real timer tick
                QTest::qWait(TickInterval + 5);
                ++ticks;
                break;
            default: // a tick called as the timer would, only while it runs
                if (m_form.mover->isActive()) {
                    m_form.moverTimer();
                    ++ticks;
                }
                QCoreApplication::processEvents();
                break;
            }
        }
        // The box ended a left hold; the buttons that the test still holds go up now.
        for (const Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (held & b)
                QTest::mouseRelease(img, b, {}, QPoint(-1, -1));
        return ticks;
    }

private:
    Qt::MouseButton button()
    {
        constexpr Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
        return buttons[m_dice() % 3];
    }

    // A round that drags on is ended: block 0 moves onto the square, within its bounds in the field.
    void putBlockOnSquare()
    {
        TBlock &block = m_state.blocks[0];
        block.Pos = {std::clamp(m_state.player.X, 1, FieldSize - 1 - block.Width),
            std::clamp(m_state.player.Y, 1, FieldSize - 1 - block.Height)};
    }

    TForm1 &m_form;
    GameState &m_state;
    std::mt19937 m_dice;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    describeApplication();
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 30;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1u;

    ModalBoxCloser boxes;
    int ticks = 0;
    {
        GameState state;
        GameRules game(state);
        ModalBox box;
        TForm1 form(game, box);
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            return 1;
        RoundPlayer player(form, state, seed);
        for (int round = 0; round < rounds; ++round)
            ticks += player.playRound(boxes);
    }
    const int ended = boxes.count(QStringLiteral("Ende"));
    const int failures = boxes.count(QString::fromUtf8(ApplicationTitle));
    std::printf(
        "%d rounds, %d ticks, %d end-of-round boxes, %d error boxes\n", rounds, ticks, ended, failures);
    return ended == rounds && failures == 0 ? 0 : 1;
}
