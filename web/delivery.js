// Which pointer events reach the game, as the desktop delivers them: a left press captures the
// pointer, so its moves and every press and release go to the field wherever the pointer is until the
// left release; a right or middle press does not, so outside the field nothing of it is seen. A
// finger acts as the left button. While the game waits for its box, nothing reaches it.
export const leftButton = 0;
const lastButton = 2; // left 0, middle 1, right 2: the buttons the field answers

export class Delivery
{
    // game: { down(x, y), move(x, y), up() } in field pixels.
    constructor(game)
    {
        this.game = game;
        this.captured = false;
        this.waiting = false;
    }

    // Returns true when this press takes the capture.
    press(button, x, y, overField)
    {
        if (this.waiting || button < 0 || button > lastButton || !(this.captured || overField))
            return false;
        this.game.down(x, y);
        if (button !== leftButton || this.captured)
            return false;
        this.captured = true;
        return true;
    }

    // Returns true when this release ends the capture.
    release(button, x, y, overField)
    {
        if (this.waiting || button < 0 || button > lastButton)
            return false;
        const endsCapture = button === leftButton && this.captured;
        if (!(this.captured || overField))
            return false;
        this.captured = this.captured && !endsCapture;
        this.game.up();
        return endsCapture;
    }

    move(x, y, overField)
    {
        if (this.waiting || !(this.captured || overField))
            return;
        this.game.move(x, y);
    }

    // The box takes the pointer away: true when a left hold was captured, which the game must end.
    endCapture()
    {
        const held = this.captured;
        this.captured = false;
        return held;
    }
}

export function isOverField(x, y, fieldSize)
{
    return x >= 0 && x < fieldSize && y >= 0 && y < fieldSize;
}
