/*
 * Names the op numbers of gateway messages, for use with ClientFrame's op or when sending control
 * messages; the numbers 5, 12 and 13 have no constant here.
 */
#pragma once

namespace fakeservice::opcode {

// The gateway's opcodes, in both directions.
inline constexpr int dispatch = 0;
inline constexpr int heartbeat = 1;
inline constexpr int identify = 2;
inline constexpr int presenceUpdate = 3;
inline constexpr int voiceStateUpdate = 4;
inline constexpr int resume = 6;
inline constexpr int reconnect = 7;
inline constexpr int requestGuildMembers = 8;
inline constexpr int invalidSession = 9;
inline constexpr int hello = 10;
inline constexpr int heartbeatAck = 11;
inline constexpr int subscribeGuildEvents = 14;

}  // namespace fakeservice::opcode
