// The peer page's address on its server: the game's rules in its query, where the peer reads them.
import * as rules from '../../tests/web/game_rules.mjs';

export const peerAddress = (serverUrl) => `${serverUrl}?rules=${encodeURIComponent(JSON.stringify(rules))}`;
