#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace demo {

constexpr size_t tsPacket = 188;

// Shifts the clock of MPEG-TS packets so that a file played in a loop forms one continuous stream:
// PCR, PTS and DTS move forward by the loop offset and continuity counters run on across the seams.
class TsRewriter {
public:
    explicit TsRewriter(bool renumberContinuity) : m_renumber(renumberContinuity) { m_cc.fill(-1); }
    // offset in 90 kHz ticks.
    void rewrite(uint8_t* packet, int64_t offset);
    // The packet's PCR in 27 MHz ticks, if it carries one.
    static std::optional<int64_t> pcr(const uint8_t* packet);

private:
    bool m_renumber;
    std::array<int8_t, 8192> m_cc;
};

// Drops the audio that runs past one loop length (the encoder's last frame overlaps the next loop's first)
// and makes the continuity counters consistent, so that the file loops without a seam.
std::string trimLoop(const std::string& data, int64_t loopTicks);

// Payload-carrying packets per PID in a file: how far each continuity counter advances in one loop.
std::map<int, int> payloadPackets(const std::string& data);

// Copies a segment of loop number `loop` with its clock shifted by `offset` and its continuity counters
// advanced by `loop` turns (for the HLS variant).
std::string shiftedSegment(const std::string& data, int64_t offset, int64_t loop,
                           const std::map<int, int>& perLoop);

} // namespace demo
