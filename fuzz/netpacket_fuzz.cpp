// The other player's packets through the decoder and a session. Whatever the bytes, the decoder
// refuses them or returns a message that encodes back to the very same bytes (nothing is guessed or
// skipped), and a session fed them as datagrams of a peer (each a length byte, then its bytes) after
// a proper hello, in lockstep and with rollback, neither crashes nor holds more than its bounds (a
// rollback reaches no further back than its predictions), and leaves a peer that keeps sending bad
// ones.
#include "Net/AxLossyLine.h"
#include "Net/AxNetSession.h"
#include "engine/base/log.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/fuzz_sandbox.h"

namespace {

AxNetLimits limits() {
    AxNetLimits l;
    l.items = {12, 12, 12, 12, 12};
    return l;
}

AxNetHello hello(AxNetRole role) {
    AxNetHello h;
    h.program = 1;
    h.protocol = kNetProtocolVersion;
    h.rules = 1;
    h.role = role;
    return h;
}

void decodeWhole(const uint8_t* data, size_t size) {
    std::string error;
    const std::optional<AxNetMessage> message = decodeNetMessage({data, size}, limits(), error);
    if (!message) {
        fuzz::checkThat(!error.empty(), "a refused packet says why");
        return;
    }
    const auto* h = std::get_if<AxNetHello>(&*message);
    if (h && h->protocol != kNetProtocolVersion) return;  // only its versions were read
    const std::vector<std::uint8_t> again = encodeNetMessage(*message);
    fuzz::checkThat(again == std::vector<std::uint8_t>(data, data + size),
                    "a packet encodes back to its bytes");
}

void feedSession(const uint8_t* data, size_t size, AxNetcode netcode) {
    AxLossyLine line({0, 0, 0.0, 0.0, 0.0}, 1);
    AxNetSessionConfig config;
    config.netcode = netcode;
    AxNetSession host(line.end(0), hello(AxNetRole::Host), limits(), config);
    AxNetLink& peer = line.end(1);
    peer.send(encodeNetMessage(hello(AxNetRole::Join)), AxNetDelivery::Reliable);
    std::uint64_t now = 100;
    line.setNow(now);
    host.update(now);
    fuzz::checkThat(host.agreed(), "a proper hello is agreed to");
    host.netcode().startMatch(1);
    for (size_t at = 0; at < size;) {
        const size_t length = std::min<size_t>(data[at], size - at - 1);
        peer.send({data + at + 1, length}, AxNetDelivery::Unreliable);
        at += 1 + length;
        line.setNow(++now);
        host.update(now);
        if (AxRollback* rollback = host.rollback()) {
            if (const std::optional<std::uint32_t> to = rollback->takeRollback()) {
                fuzz::checkThat(*to + rollback->maxPrediction() + 1 >= rollback->nextTick(),
                                "a rollback goes back no further than the prediction reached");
                for (std::uint32_t t = *to + 1; t < rollback->nextTick(); ++t) rollback->replay(t);
            }
            fuzz::checkThat(rollback->predictedTicks() <= rollback->maxPrediction(),
                            "no more ticks are played on a guess than allowed");
        }
        for (int i = 0; i < 3; ++i)
            if (!host.tryAdvance(now)) break;
        if (host.ended()) break;
        fuzz::checkThat(host.badPackets() < 8, "a peer of bad packets is left at the eighth");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::setLogToStderr(std::getenv("FUZZ_VERBOSE") != nullptr);
        return true;
    }();
    (void)quiet;
    decodeWhole(data, size);
    feedSession(data, size, AxNetcode::Lockstep);
    feedSession(data, size, AxNetcode::Rollback);
    return 0;
}
