/*
 * Turns the three net messages into bytes and back. Encoding visits the message with Encoder,
 * whose Writer puts down the magic, the type and the fields. Decoding checks size and magic, then
 * lets the Decoder method for the type read the same fields in the same order through a Reader. A
 * message comes back only when its checks have passed; otherwise the result is nullopt and `error`
 * names the reason. A field added or moved on one side must be changed the same way on the other.
 */
#include "Net/AxNetMessages.h"

namespace {

constexpr std::uint8_t kMagic[2] = {'S', 'D'};
// These values go on the wire as the third byte. None is 0, which is what a failed read yields.
enum Type : std::uint8_t { kHello = 1, kInputs = 2, kGoodbye = 3 };
// A tick number beyond this is no match's: a day of play is five million ticks.
constexpr std::uint32_t kHighestTick = 1u << 30;
// Far above any delay a playable line needs; the lockstep keeps to its own, smaller bounds.
constexpr std::uint8_t kHighestDelay = 60;

// Builds one packet, its fields in the order of the calls. take() moves the bytes out, so it comes
// last.
class Writer {
  public:
    explicit Writer(Type type) {
        m_bytes.assign(std::begin(kMagic), std::end(kMagic));
        m_bytes.push_back(type);
    }
    void u8(std::uint8_t v) { m_bytes.push_back(v); }
    void u16(std::uint16_t v) { put(v, 2); }
    void u32(std::uint32_t v) { put(v, 4); }
    void u64(std::uint64_t v) { put(v, 8); }
    std::vector<std::uint8_t> take() { return std::move(m_bytes); }

  private:
    void put(std::uint64_t v, int bytes) {
        // Lowest byte first whatever the machine's own order: 0x0102 as a u16 goes out as 02, 01.
        for (int i = 0; i < bytes; ++i) m_bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    std::vector<std::uint8_t> m_bytes;
};

// Reads fixed-width fields; reading past the end marks the reader failed and yields zeros, so a
// decoder checks `ok()` once and never reads outside the datagram.
class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
    std::uint8_t u8() { return static_cast<std::uint8_t>(get(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(get(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(get(4)); }
    std::uint64_t u64() { return get(8); }
    bool ok() const { return m_ok; }
    // False after a failed read as well as with bytes left over, so one test catches a packet that
    // is too short or too long.
    bool atEnd() const { return m_ok && m_at == m_bytes.size(); }

  private:
    std::uint64_t get(std::size_t n) {
        // m_at never passes the size, so the subtraction can't wrap. Once failed, the reader stays
        // failed, even for a smaller field that would still fit.
        if (!m_ok || m_bytes.size() - m_at < n) {
            m_ok = false;
            return 0;
        }
        std::uint64_t v = 0;
        // Widened before the shift, since a byte promoted to int could not be shifted by the 32
        // bits and more that a u64 needs.
        for (std::size_t i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(m_bytes[m_at + i]) << (8 * i);
        m_at += n;
        return v;
    }
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at = 0;
    bool m_ok = true;
};

struct Encoder {
    std::vector<std::uint8_t> operator()(const AxNetHello& h) const {
        Writer w(kHello);
        // The three versions lead because the decoder reads them before it knows whether the rest
        // is laid out its way.
        w.u16(h.program);
        w.u16(h.protocol);
        w.u16(h.rules);
        w.u8(static_cast<std::uint8_t>(h.role));
        w.u32(h.seed);
        w.u8(h.character);
        for (std::uint8_t item : h.outfit) w.u8(item);
        w.u8(h.level);
        return w.take();
    }
    std::vector<std::uint8_t> operator()(const AxNetInputs& m) const {
        Writer w(kInputs);
        w.u16(m.match);
        w.u32(m.sentAt);
        w.u32(m.echo);
        w.u16(m.echoHeld);
        w.u32(m.ack);
        w.u8(m.delay);
        w.u32(m.hashTick);
        w.u64(m.hash);
        w.u32(m.firstTick);
        w.u8(m.tickCount);
        for (int t = 0; t < m.tickCount && t < kNetMaxTicksPerPacket; ++t) {
            w.u8(m.ticks[t].held);
            w.u8(m.ticks[t].pressed);
        }
        return w.take();
    }
    std::vector<std::uint8_t> operator()(const AxNetGoodbye& g) const {
        Writer w(kGoodbye);
        w.u8(static_cast<std::uint8_t>(g.reason));
        w.u32(g.tick);
        return w.take();
    }
};

// Reads what follows the magic and the type. Values from the peer are compared as plain numbers
// with the limits, and enums are cast only after their range is known.
class Decoder {
  public:
    Decoder(Reader& in, const AxNetLimits& limits, std::string& error)
        : m_in(in), m_limits(limits), m_error(error) {}

    std::optional<AxNetMessage> hello() {
        AxNetHello h;
        h.program = m_in.u16();
        h.protocol = m_in.u16();
        h.rules = m_in.u16();
        if (!m_in.ok()) return bad("a hello too short");
        // Another protocol may lay the rest out otherwise: its versions are all this side can read,
        // and all the handshake needs to say why there is no match.
        if (h.protocol != kNetProtocolVersion) return h;
        // Only a hello of this protocol gets here. One of another protocol has gone back with its
        // versions read, the other fields at their defaults and its remaining bytes unchecked.
        const std::uint8_t role = m_in.u8();
        h.seed = m_in.u32();
        h.character = m_in.u8();
        for (std::uint8_t& item : h.outfit) item = m_in.u8();
        h.level = m_in.u8();
        if (!m_in.atEnd()) return bad("a hello of the wrong size");
        if (role > static_cast<std::uint8_t>(AxNetRole::Join)) return bad("an unknown role");
        h.role = static_cast<AxNetRole>(role);
        if (h.character >= m_limits.characters) return bad("a character that does not exist");
        for (int type = 0; type < kNetOutfitItems; ++type)
            if (h.outfit[type] >= m_limits.items[type]) return bad("an item that does not exist");
        // The limit itself passes here, unlike for characters and items: with levels at 5, levels
        // 0 to 5 are taken, while characters at 5 allows 0 to 4.
        if (h.level > m_limits.levels) return bad("a level that does not exist");
        return h;
    }

    std::optional<AxNetMessage> inputs() {
        AxNetInputs m;
        m.match = m_in.u16();
        m.sentAt = m_in.u32();
        m.echo = m_in.u32();
        m.echoHeld = m_in.u16();
        m.ack = m_in.u32();
        m.delay = m_in.u8();
        m.hashTick = m_in.u32();
        m.hash = m_in.u64();
        m.firstTick = m_in.u32();
        m.tickCount = m_in.u8();
        // Tested before the values are used, because a cut packet would otherwise read as zeros
        // that pass the bounds below.
        if (!m_in.ok()) return bad("inputs too short");
        if (m.delay > kHighestDelay) return bad("a delay out of bounds");
        // Must come before the loop, which writes to m.ticks as far as tickCount says.
        if (m.tickCount > kNetMaxTicksPerPacket) return bad("too many ticks");
        // Zero passes for both of these, while firstTick may be 0 only in a packet without ticks.
        // With firstTick at most 1 << 30 and tickCount a single byte, the number of the last tick
        // still fits in 32 bits.
        if (m.ack > kHighestTick || m.hashTick > kHighestTick) return bad("a tick out of bounds");
        if (m.tickCount > 0 && (m.firstTick == 0 || m.firstTick > kHighestTick))
            return bad("a tick out of bounds");
        for (int t = 0; t < m.tickCount; ++t) {
            AxNetTickInput& tick = m.ticks[t];
            tick.held = m_in.u8();
            tick.pressed = m_in.u8();
            if (!m_in.ok()) return bad("inputs too short");
            // Joining the two bytes first finds an unknown bit in either of them with one test.
            if ((tick.held | tick.pressed) & ~kNetAllButtons) return bad("an unknown button");
        }
        if (!m_in.atEnd()) return bad("inputs of the wrong size");
        return m;
    }

    std::optional<AxNetMessage> goodbye() {
        AxNetGoodbye g;
        const std::uint8_t reason = m_in.u8();
        g.tick = m_in.u32();
        // Covers the two reads above as well: if either ran short, its zero is dropped here before
        // it can pass for a reason or a tick.
        if (!m_in.atEnd()) return bad("a goodbye of the wrong size");
        if (reason >= kNetGoodbyeReasons) return bad("an unknown goodbye");
        if (g.tick > kHighestTick) return bad("a tick out of bounds");
        g.reason = static_cast<AxNetGoodbyeReason>(reason);
        return g;
    }

  private:
    // Lets each refusal be a single return that sets the error and gives back no message.
    std::optional<AxNetMessage> bad(const char* what) {
        m_error = what;
        return std::nullopt;
    }
    Reader& m_in;
    const AxNetLimits& m_limits;
    std::string& m_error;
};

}  // namespace

std::vector<std::uint8_t> encodeNetMessage(const AxNetMessage& message) {
    return std::visit(Encoder{}, message);
}

std::optional<AxNetMessage> decodeNetMessage(std::span<const std::uint8_t> bytes, const AxNetLimits& limits,
                                             std::string& error) {
    if (bytes.size() > kNetMaxPacketBytes) {
        error = "a packet too large";
        return std::nullopt;
    }
    Reader in(bytes);
    // The left side of || is read first, so the bytes are compared in order. An empty or one-byte
    // packet yields a zero, which matches neither magic byte, and is refused here too.
    if (in.u8() != kMagic[0] || in.u8() != kMagic[1]) {
        error = "not a packet of this game";
        return std::nullopt;
    }
    // With just the two magic bytes this read fails and gives 0, no case matches, and the end of
    // the function reports a packet too short.
    const std::uint8_t type = in.u8();
    Decoder decoder(in, limits, error);
    switch (type) {
        case kHello:
            return decoder.hello();
        case kInputs:
            return decoder.inputs();
        case kGoodbye:
            return decoder.goodbye();
    }
    error = in.ok() ? "an unknown message" : "a packet too short";
    return std::nullopt;
}
