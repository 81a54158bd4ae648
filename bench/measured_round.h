// What the benchmarks give the game's window so that a round goes on as long as it is measured: a
// message box that is only told of, and a round whose blocks are the peer's and never reach the
// square.
#pragma once

#include "box_presenter.h"
#include "game_state.h"
#include "peer_window.h"

#include <functional>
#include <utility>

class BoxCall final : public BoxPresenter
{
public:
    explicit BoxCall(std::function<void()> told)
        : m_told(std::move(told))
    {
    }
    void present(const QString &, const QString &) override { m_told(); }

private:
    std::function<void()> m_told;
};

// Blocks of the peer's size and step, and the square beyond the field, where no block reaches it
// (the tick still tests and paints it).
inline void keepPlaying(GameState &state)
{
    for (TBlock &block : state.blocks) {
        block.Width = block.Height = PeerBlockSize;
        block.Step = PeerStep;
    }
    state.player = {-2 * FieldSize, -2 * FieldSize};
}
