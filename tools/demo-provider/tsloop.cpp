/*
 * Edits 188-byte MPEG-TS packets in place so that a file played in a loop forms one continuous
 * stream. PCR, PTS and DTS get a 90 kHz offset added modulo 2^33. Continuity counters are either
 * renumbered per PID (TsRewriter with renumbering on) or advanced by whole loops (shiftedSegment,
 * using the per-PID counts from payloadPackets). trimLoop prepares the file once by cutting audio
 * that runs past one loop and renumbering its counters. shiftedSegment then shifts a segment of
 * that file for any loop number.
 */
#include "tsloop.h"

#include <cstring>
#include <map>

namespace demo {

namespace {

constexpr int64_t wrap33 = int64_t(1) << 33;

// A timestamp is stored in 5 bytes as 3, 15 and 15 bits, each group followed by a marker bit. This
// joins them into the 33-bit value without the markers.
int64_t readTimestamp(const uint8_t* p) {
    return (int64_t(p[0] >> 1) & 7) << 30 | int64_t(p[1]) << 22 | int64_t(p[2] >> 1) << 15 |
           int64_t(p[3]) << 7 | int64_t(p[4] >> 1);
}

void writeTimestamp(uint8_t* p, int64_t v) {
    // The sum may go past 33 bits, and the mask wraps it the way the clock does: 2^33 + 5 is
    // written as 5.
    v &= wrap33 - 1;
    // Keeps the top nibble and the marker bit of byte 0, and replaces only value bits 32 to 30.
    p[0] = uint8_t((p[0] & 0xf1) | ((v >> 29) & 0x0e));
    p[1] = uint8_t(v >> 22);
    p[2] = uint8_t(((v >> 14) & 0xfe) | 1);
    p[3] = uint8_t(v >> 7);
    p[4] = uint8_t(((v << 1) & 0xfe) | 1);
}

} // namespace

std::optional<int64_t> TsRewriter::pcr(const uint8_t* p) {
    // A packet carries a PCR only if it has the sync byte 0x47, an adaptation field (bit 0x20 of
    // byte 3) of at least 7 bytes, and the PCR flag set.
    if (p[0] != 0x47 || !(p[3] & 0x20) || p[4] < 7 || !(p[5] & 0x10)) return std::nullopt;
    const uint8_t* q = p + 6;
    int64_t base =
        int64_t(q[0]) << 25 | int64_t(q[1]) << 17 | int64_t(q[2]) << 9 | int64_t(q[3]) << 1 | (q[4] >> 7);
    int64_t ext = int64_t(q[4] & 1) << 8 | q[5];
    // The 33-bit base counts at 90 kHz. Multiplying by 300 and adding the 9-bit extension gives 27
    // MHz ticks.
    return base * 300 + ext;
}

void TsRewriter::rewrite(uint8_t* p, int64_t offset) {
    if (p[0] != 0x47) return;
    int pid = (p[1] & 0x1f) << 8 | p[2];
    bool payloadStart = p[1] & 0x40;
    int afc = (p[3] >> 4) & 3;
    size_t payload = 4;
    if (afc & 2) {
        int len = p[4];
        // Only the 33-bit base is moved. The low 7 bits of q[4] (reserved bits and the top
        // extension bit) keep their value.
        if (offset && len >= 7 && (p[5] & 0x10)) {
            uint8_t* q = p + 6;
            int64_t base = int64_t(q[0]) << 25 | int64_t(q[1]) << 17 | int64_t(q[2]) << 9 |
                           int64_t(q[3]) << 1 | (q[4] >> 7);
            base = (base + offset) & (wrap33 - 1);
            q[0] = uint8_t(base >> 25);
            q[1] = uint8_t(base >> 17);
            q[2] = uint8_t(base >> 9);
            q[3] = uint8_t(base >> 1);
            q[4] = uint8_t((q[4] & 0x7f) | ((base & 1) << 7));
        }
        // The payload starts after the 4-byte header, the length byte and len bytes of adaptation
        // field.
        payload = 5 + size_t(len);
    }
    // Each packet with a payload gets the PID's previous counter plus one, modulo 16. m_cc starts
    // at -1, so each PID's first packet gets 0. The null PID 0x1fff is left as it is.
    if ((afc & 1) && m_renumber && pid != 0x1fff) {
        int8_t next = int8_t((m_cc[pid] + 1) & 15);
        p[3] = uint8_t((p[3] & 0xf0) | next);
        m_cc[pid] = next;
    }
    // Timestamps are rewritten only when a PES header starts in this packet and the offset is not
    // zero.
    if (!(afc & 1) || !payloadStart || !offset || payload + 14 > tsPacket) return;
    uint8_t* pes = p + payload;
    // 00 00 01 is the PES start code prefix.
    if (pes[0] != 0 || pes[1] != 0 || pes[2] != 1) return;
    uint8_t streamId = pes[3];
    // Streams without the optional PES header (padding, private 2, ECM, EMM, directory, ...).
    if (streamId == 0xbc || streamId == 0xbe || streamId == 0xbf || streamId == 0xf0 || streamId == 0xf1 ||
        streamId == 0xff || streamId == 0xf2 || streamId == 0xf8)
        return;
    uint8_t flags = pes[7];
    // The PTS/DTS flag bits: 0x80 alone means a PTS at byte 9, and both bits mean a DTS follows at
    // byte 14.
    if (flags & 0x80) writeTimestamp(pes + 9, readTimestamp(pes + 9) + offset);
    if ((flags & 0xc0) == 0xc0) writeTimestamp(pes + 14, readTimestamp(pes + 14) + offset);
}

// Counts the packets with the payload bit set per PID, which are the packets that advance a
// counter. A partial packet at the end is ignored.
std::map<int, int> payloadPackets(const std::string& data) {
    std::map<int, int> counts;
    for (size_t i = 0; i + tsPacket <= data.size(); i += tsPacket) {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(data.data() + i);
        if (p[0] == 0x47 && ((p[3] >> 4) & 1)) ++counts[(p[1] & 0x1f) << 8 | p[2]];
    }
    return counts;
}

std::string shiftedSegment(const std::string& data, int64_t offset, int64_t loop,
                           const std::map<int, int>& perLoop) {
    std::string out = data;
    // Renumbering is off because the counters come from the already renumbered file and are moved
    // on below in whole loops.
    TsRewriter rewriter(false);
    for (size_t i = 0; i + tsPacket <= out.size(); i += tsPacket) {
        uint8_t* p = reinterpret_cast<uint8_t*>(out.data() + i);
        rewriter.rewrite(p, offset);
        auto it = perLoop.find((p[1] & 0x1f) << 8 | p[2]);
        if (p[0] == 0x47 && ((p[3] >> 4) & 1) && it != perLoop.end())
            p[3] = uint8_t((p[3] & 0xf0) | ((p[3] + loop * it->second) & 15));
    }
    return out;
}

} // namespace demo

namespace demo {

std::string trimLoop(const std::string& data, int64_t loopTicks) {
    struct Pid {
        int64_t first = -1;
        bool skipping = false;
    };
    std::map<int, Pid> pids;
    std::string out;
    out.reserve(data.size());
    TsRewriter renumber(true);
    for (size_t i = 0; i + tsPacket <= data.size(); i += tsPacket) {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(data.data() + i);
        int pid = (p[1] & 0x1f) << 8 | p[2];
        int afc = (p[3] >> 4) & 3;
        size_t payload = (afc & 2) ? 5 + size_t(p[4]) : 4;
        // Only audio PES headers (stream ids 0xC0 to 0xDF) that carry a PTS change a PID's state.
        // Packets without such a header follow the last decision for their PID.
        if ((afc & 1) && (p[1] & 0x40) && payload + 14 <= tsPacket) {
            const uint8_t* pes = p + payload;
            bool audio =
                pes[0] == 0 && pes[1] == 0 && pes[2] == 1 && (pes[3] & 0xe0) == 0xc0 && (pes[7] & 0x80);
            if (audio) {
                int64_t pts = (int64_t(pes[9] >> 1) & 7) << 30 | int64_t(pes[10]) << 22 |
                              int64_t(pes[11] >> 1) << 15 | int64_t(pes[12]) << 7 | int64_t(pes[13] >> 1);
                Pid& state = pids[pid];
                if (state.first < 0) state.first = pts;
                // With loopTicks 900000 and a first PTS of 126000, audio from PTS 1026000 onwards
                // is dropped. The state is recomputed at every header, so a later PTS below the
                // limit would resume copying.
                state.skipping = pts >= state.first + loopTicks;
            }
        }
        auto it = pids.find(pid);
        // PIDs that never carried such an audio header have no entry and are always copied.
        if (it != pids.end() && it->second.skipping) continue;
        uint8_t packet[tsPacket];
        std::memcpy(packet, p, tsPacket);
        // An offset of 0 leaves the clocks alone, so this only renumbers the counters, which
        // closes the gaps left by dropped packets.
        renumber.rewrite(packet, 0);
        out.append(reinterpret_cast<const char*>(packet), tsPacket);
    }
    return out;
}

} // namespace demo
