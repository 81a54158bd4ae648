// The peer page's address on its server: the game's rules in its query, where the peer reads them.
import { BlockCount, TickInterval } from '../../tests/web/game_rules.mjs';

export const peerAddress = (serverUrl) => `${serverUrl}?blocks=${BlockCount}&interval=${TickInterval}`;
