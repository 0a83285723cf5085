// The wire format: every message comes back as it went, and each rule a packet can break is refused
// by name, with nothing read past the datagram.
#include <gtest/gtest.h>

#include "Net/AxNetMessages.h"
#include "tests/net/net_pair.h"

using testing_support::netTestHello;
using testing_support::netTestLimits;

namespace {

// The fields set here are non-zero and differ from one another, so one that was dropped or swapped
// on the way would show in the round trip. The three ticks are 38, 39 and 40; the first is left as
// built. The refusal cases below start from this packet and break one thing at a time.
AxNetInputs sampleInputs() {
    AxNetInputs m;
    m.match = 2;
    m.sentAt = 123456;
    m.echo = 123400;
    m.echoHeld = 9;
    m.ack = 40;
    m.delay = 5;
    m.firstTick = 38;
    m.tickCount = 3;
    m.ticks[1] = {1, 1 | 16};  // left held, left and skill pressed
    m.ticks[2] = {1 | 8, 8};
    m.hashTick = 30;
    // All eight bytes differ, so a hash cut short or put together in the wrong order cannot
    // compare equal.
    m.hash = 0x0123456789abcdefull;
    return m;
}

// The ranges come from netTestLimits, so the values just out of bounds below have to move if those
// limits do.
std::optional<AxNetMessage> decode(const std::vector<std::uint8_t>& bytes, std::string& error) {
    return decodeNetMessage(bytes, netTestLimits(), error);
}

}  // namespace

TEST(NetMessages, EveryMessageComesBackAsItWent) {
    const AxNetMessage messages[] = {netTestHello(AxNetRole::Host), netTestHello(AxNetRole::Join),
                                     sampleInputs(), AxNetInputs{},
                                     AxNetGoodbye{AxNetGoodbyeReason::OutOfStep, 600}};
    for (const AxNetMessage& m : messages) {
        std::string error;
        const std::optional<AxNetMessage> back = decode(encodeNetMessage(m), error);
        // This has to be an ASSERT, because the next line dereferences the result.
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, m);
    }
}

TEST(NetMessages, AHelloOfAnotherProtocolCarriesItsVersions) {
    // A later protocol may lay its hello out otherwise; its first three numbers still say which.
    AxNetHello other = netTestHello(AxNetRole::Join);
    other.protocol = kNetProtocolVersion + 1;
    std::vector<std::uint8_t> bytes = encodeNetMessage(other);
    // Nine bytes are the 3 of the header and three numbers of 2 bytes each. The role, at offset 9,
    // is the first thing cut away.
    bytes.resize(9);
    std::string error;
    const std::optional<AxNetMessage> back = decode(bytes, error);
    ASSERT_TRUE(back) << error;
    const AxNetHello& hello = std::get<AxNetHello>(*back);
    EXPECT_EQ(hello.protocol, kNetProtocolVersion + 1);
    EXPECT_EQ(hello.program, other.program);
    EXPECT_EQ(hello.rules, other.rules);
}

TEST(NetMessages, EachBrokenRuleIsRefusedByName) {
    auto bytesOf = [](const AxNetMessage& m) { return encodeNetMessage(m); };
    // The change is made before encoding, so these cases also need the encoder to write a bad
    // value as it stands and leave the refusal to the decoder.
    auto hello = [](auto change) {
        AxNetHello h = netTestHello(AxNetRole::Host);
        change(h);
        return encodeNetMessage(h);
    };
    auto inputs = [](auto change) {
        AxNetInputs m = sampleInputs();
        change(m);
        return encodeNetMessage(m);
    };
    // Takes the packet by value, so the one passed in stays whole for the next case; at() throws
    // if an offset lies past the end.
    auto patched = [&](std::vector<std::uint8_t> bytes, std::size_t at, std::uint8_t value) {
        bytes.at(at) = value;
        return bytes;
    };
    // Offsets in an inputs packet: 3 header bytes, then match 2, sentAt 4, echo 4, held 2, ack 4, delay 1,
    // hash tick 4, hash 8, first tick 4, tick count 1; then ticks (held, pressed).
    constexpr std::size_t kTickCount = 3 + 2 + 4 + 4 + 2 + 4 + 1 + 4 + 8 + 4;
    // The count sits at 36 and the first tick takes 37 and 38, so the second tick's held byte is
    // at 39 and its pressed byte at 40.
    constexpr std::size_t kSecondTick = kTickCount + 1 + 2;
    const std::vector<std::uint8_t> good = bytesOf(sampleInputs());
    // The magic and a known type are filled in so that the size is the only reason left to refuse
    // it.
    std::vector<std::uint8_t> tooLarge(kNetMaxPacketBytes + 1, 0);
    tooLarge[0] = 'S';
    tooLarge[1] = 'D';
    tooLarge[2] = 2;
    // The count still says 3 ticks, which need 6 bytes: here 5 are left, and in the longer packet
    // 7.
    const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() - 1));
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    // Where a packet could break two rules, the expected text also fixes which check comes first.
    // Patching the tick count leaves room for only 3 ticks, yet "too many ticks" is expected and
    // not a wrong size. In the pressed case 128 | 1 mixes a known button with an unknown one,
    // which must not let it through.
    const Case cases[] = {
        {"empty", {}, "not a packet of this game"},
        {"another game's", {'X', 'Y', 2, 0}, "not a packet of this game"},
        {"only the magic", {'S', 'D'}, "a packet too short"},
        {"an unknown type", {'S', 'D', 9}, "an unknown message"},
        {"too large", tooLarge, "a packet too large"},
        {"cut short", cut, "inputs too short"},
        {"a byte too many", longer, "inputs of the wrong size"},
        {"a hello cut short", {'S', 'D', 1, 1, 0}, "a hello too short"},
        {"a hello of the wrong size",
         [&] {
             auto b = bytesOf(netTestHello(AxNetRole::Host));
             b.push_back(1);
             return b;
         }(),
         "a hello of the wrong size"},
        {"a character beyond the ten", hello([](AxNetHello& h) { h.character = 10; }),
         "a character that does not exist"},
        {"an item beyond the table", hello([](AxNetHello& h) { h.outfit[4] = 12; }),
         "an item that does not exist"},
        {"a level beyond hard", hello([](AxNetHello& h) { h.level = 4; }), "a level that does not exist"},
        {"an unknown role", patched(bytesOf(netTestHello(AxNetRole::Host)), 9, 2), "an unknown role"},
        {"a delay out of bounds", inputs([](AxNetInputs& m) { m.delay = 61; }), "a delay out of bounds"},
        {"tick zero", inputs([](AxNetInputs& m) { m.firstTick = 0; }), "a tick out of bounds"},
        {"a tick beyond any match", inputs([](AxNetInputs& m) { m.firstTick = (1u << 30) + 1; }),
         "a tick out of bounds"},
        {"an acknowledgement beyond any match", inputs([](AxNetInputs& m) { m.ack = 0xffffffffu; }),
         "a tick out of bounds"},
        {"too many ticks", patched(good, kTickCount, kNetMaxTicksPerPacket + 1), "too many ticks"},
        {"a seventh button held", patched(good, kSecondTick, 64), "an unknown button"},
        {"an eighth button pressed", patched(good, kSecondTick + 1, 128 | 1), "an unknown button"},
        {"an unknown goodbye", {'S', 'D', 3, 5, 0, 0, 0, 0}, "an unknown goodbye"},
        {"a goodbye cut short", {'S', 'D', 3, 0}, "a goodbye of the wrong size"},
    };
    // The error string is new for each case, so a text left from the one before cannot pass for
    // this one's.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(decode(c.bytes, error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}
