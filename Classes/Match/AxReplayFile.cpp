/*
 * Turns a replay into checksummed text and back. Writing lays out the fields line by line and
 * seals them; reading checks the header, then the checksum, then each line in turn, and last what
 * only the whole file can show, stopping at the first fault with a one-line reason. A parser
 * carries the state of a single parse, so parseReplay makes a new one for each text. The two file
 * functions wrap this text form and put the path into their errors.
 */
#include "Match/AxReplayFile.h"

#include <charconv>
#include <cstdio>
#include <sstream>
#include <string_view>

#include "Match/AxMatchHash.h"
#include "engine/platform/atomic_file.h"

namespace {

constexpr std::string_view kMagic = "shuttleduel-replay";
constexpr const char* kOutfitKeys[2] = {"player1", "player2"};
constexpr int kHighestItem = 999;  // far above any table's size; an index beyond it is damage
constexpr std::size_t kTrailPerLine = 16;

std::string hex(std::uint64_t v) {
    // Sixteen hex digits and the terminating zero.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

std::uint64_t checksumOf(std::string_view text) {
    AxStateHash h;
    h.addBytes(text);
    return h.value();
}

// Reads whole-token numbers from one line; any token that is not one, a missing one or one too many
// marks the line bad.
class Fields {
  public:
    // The tokens are views into the line, so the text behind it must outlive this object. Runs of
    // spaces count as one separator, and an empty line gives no tokens and an empty key.
    explicit Fields(std::string_view line) {
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && line[i] == ' ') ++i;
            const std::size_t start = i;
            while (i < line.size() && line[i] != ' ') ++i;
            if (i > start) m_tokens.push_back(line.substr(start, i - start));
        }
    }
    std::string_view key() const { return token(0); }
    std::string_view token(std::size_t i) const {
        return i < m_tokens.size() ? m_tokens[i] : std::string_view();
    }
    std::size_t count() const { return m_tokens.size(); }

    template <class T>
    bool number(std::size_t i, T& out, int base = 10) const {
        if (i >= m_tokens.size()) return false;
        const std::string_view t = m_tokens[i];
        auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), out, base);
        // The conversion must use up the whole token: "12x" stops at the x and is refused, and so
        // is a value too large for T.
        return ec == std::errc() && ptr == t.data() + t.size();
    }

  private:
    std::vector<std::string_view> m_tokens;
};

class Parser {
  public:
    Parser(std::string& error) : m_error(error) {}

    std::optional<AxReplay> parse(const std::string& text) {
        const std::size_t headerEnd = text.find('\n');
        const std::string_view header(text.data(), headerEnd == std::string::npos ? text.size() : headerEnd);
        const Fields head(header);
        // The header is judged before the checksum, so a foreign file or another version gets its
        // own message instead of being called damaged.
        if (head.key() != kMagic || head.count() != 2) return fail("it is not a ShuttleDuel replay");
        int version = 0;
        if (!head.number(1, version)) return fail("it is not a ShuttleDuel replay");
        if (version != AxReplay::kVersion)
            return fail("it is a version " + std::to_string(version) +
                        " replay; this program plays version " + std::to_string(AxReplay::kVersion) +
                        (version == 1 ? " (version 1 kept no match rules and no player 2 inputs)" : ""));

        // The checksum line is last; it covers every byte before it.
        const std::size_t checkAt = text.rfind("\ncheck ");
        if (checkAt == std::string::npos || text.back() != '\n')
            return fail("it is damaged: it ends before its checksum line");
        // Skips the newline before "check" and drops the one that ends the text. With checkAt 10
        // and 16 digits the text is 34 long, and the view is 34 - 10 - 2 = 22 characters: "check "
        // and the digits. Anything after that line would end up inside the view and fail to parse.
        const Fields check(std::string_view(text).substr(checkAt + 1, text.size() - checkAt - 2));
        std::uint64_t sum = 0;
        if (check.count() != 2 || !check.number(1, sum, 16) ||
            sum != checksumOf(std::string_view(text).substr(0, checkAt + 1)))
            return fail("it is damaged: its checksum does not match its contents");

        AxReplay r;
        bool ended = false;
        std::size_t lineNo = 1;
        std::size_t pos = headerEnd + 1;
        // The newline at checkAt closes the last field line, so the search for a line's end always
        // succeeds inside this loop.
        while (pos < checkAt + 1) {
            const std::size_t end = text.find('\n', pos);
            const Fields f(std::string_view(text).substr(pos, end - pos));
            pos = end + 1;
            ++lineNo;
            if (!line(f, r, ended)) {
                // Other match rules are no damage, so they get a message of their own, built from
                // the version that the rules line has already stored.
                if (m_rulesRefused)
                    return fail("it was played under match rules " + std::to_string(r.rules) +
                                "; this program plays match rules " + std::to_string(kMatchRulesVersion));
                return fail("it is damaged: line " + std::to_string(lineNo) + " " + m_why);
            }
        }
        // Inputs and trail lines may be absent; the seven single fields and the end line may not.
        if (m_seen != kAllFields || !ended) return fail("it is damaged: fields are missing");
        // Checked after the loop because the seats line may stand anywhere before the end line,
        // even after the inputs. Sides count from 1, seats from 0.
        for (const AxReplay::Event& e : r.inputs)
            if (r.seats[e.side - 1] == AxSeatKind::Computer)
                return fail("it is damaged: it has inputs for the computer's side");
        return r;
    }

  private:
    // One bit for each field that must appear exactly once; kAllFields is their sum, 1 + 2 + 4 + 8
    // + 16 + 32 + 64 = 127.
    enum : unsigned {
        kSeed = 1,
        kPlayer1 = 2,
        kPlayer2 = 4,
        kScore = 8,
        kRules = 16,
        kSeats = 32,
        kLevel = 64,
        kAllFields = 127
    };

    std::nullopt_t fail(const std::string& why) {
        m_error = why;
        return std::nullopt;
    }
    bool bad(const char* why) {
        m_why = why;
        return false;
    }
    // Called after the field's value has been read and stored, so a repeated field is refused only
    // once its own value has proved well formed.
    bool once(unsigned field) {
        if (m_seen & field) return bad("repeats a field");
        m_seen |= field;
        return true;
    }

    // Reads one line into the replay by its key. Fields may come in any order, but nothing may
    // follow the end line, since its checks rely on the inputs and the trail being complete.
    bool line(const Fields& f, AxReplay& r, bool& ended) {
        if (ended) return bad("follows the end line");
        const std::string_view key = f.key();
        if (key == "rules") {
            if (f.count() != 2 || !f.number(1, r.rules)) return bad("has no rules version");
            if (r.rules != kMatchRulesVersion) {
                m_rulesRefused = true;
                return bad("");
            }
            return once(kRules);
        }
        if (key == "seats") {
            if (f.count() != 3) return bad("is not a pair of seats");
            for (int side = 0; side < 2; ++side) {
                const std::optional<AxSeatKind> kind = seatKindNamed(f.token(side + 1));
                // The computer plays only the right side.
                if (!kind || (*kind == AxSeatKind::Computer && side == 0))
                    return bad("is not a pair of seats");
                r.seats[side] = *kind;
            }
            return once(kSeats);
        }
        if (key == "level") {
            const std::optional<AxLevel> level = f.count() == 2 ? levelNamed(f.token(1)) : std::nullopt;
            if (!level) return bad("is not a level");
            r.level = *level;
            return once(kLevel);
        }
        if (key == "seed") {
            if (f.count() != 2 || !f.number(1, r.seed)) return bad("has no seed");
            return once(kSeed);
        }
        for (int side = 0; side < 2; ++side) {
            if (key != kOutfitKeys[side]) continue;
            auto& outfit = side == 0 ? r.outfit1 : r.outfit2;
            if (f.count() != outfit.size() + 1) return bad("is not an outfit");
            for (std::size_t t = 0; t < outfit.size(); ++t) {
                // The character slot has a tighter limit than the item slots, as the number of
                // characters is known here.
                const int highest = t == kEquipHero ? kCharacterCount - 1 : kHighestItem;
                if (!f.number(t + 1, outfit[t]) || outfit[t] < 0 || outfit[t] > highest)
                    return bad("is not an outfit");
            }
            return once(side == 0 ? kPlayer1 : kPlayer2);
        }
        if (key == "score") {
            if (f.count() != 2 || !f.number(1, r.startScore) || r.startScore < 0 ||
                r.startScore > AxReplay::kHighestStartScore)
                return bad("has no score");
            return once(kScore);
        }
        if (key == "input") return input(f, r);
        if (key == "trail") return trail(f, r);
        if (key == "end") {
            if (f.count() != 3 || !f.number(1, r.endTick) || !f.number(2, r.endHash, 16))
                return bad("is not an end");
            // Inputs are accepted only in tick order, so the last one has the highest tick and is
            // the only one to compare.
            if (!r.inputs.empty() && r.inputs.back().tick > r.endTick)
                return bad("ends before its last input");
            // Bounding the end tick also bounds every input, since none may lie after it.
            if (r.endTick > AxReplay::kMaxTicks) return bad("ends later than any match");
            // The recorder keeps a hash of every tick up to the one the match ended in.
            if (!r.trail.empty() && r.firstTrailTick + r.trail.size() - 1 != r.endTick)
                return bad("does not end where its trail ends");
            ended = true;
            return true;
        }
        return bad("is not a replay field");
    }

    bool input(const Fields& f, AxReplay& r) {
        AxReplay::Event e;
        // Read wider than a byte and checked before narrowing; otherwise 256 would turn into 0 and
        // pass as no buttons.
        unsigned held = 0, pressed = 0;
        if (f.count() != 5 || !f.number(1, e.tick) || !f.number(2, e.side) || !f.number(3, held) ||
            !f.number(4, pressed))
            return bad("is not an input");
        if (e.side < 1 || e.side > 2) return bad("is not an input");
        if (held > kSeatAllButtons || pressed > kSeatAllButtons) return bad("has an unknown button");
        e.input = {static_cast<std::uint8_t>(held), static_cast<std::uint8_t>(pressed)};
        // Equal ticks are allowed, as both sides can have an input in the same tick.
        if (!r.inputs.empty() && e.tick < r.inputs.back().tick) return bad("goes back in time");
        r.inputs.push_back(e);
        return true;
    }

    bool trail(const Fields& f, AxReplay& r) {
        std::uint64_t first = 0;
        if (f.count() < 3 || !f.number(1, first)) return bad("is not a trail");
        if (r.trail.empty()) r.firstTrailTick = first;
        // Each trail line must start where the previous one stopped: after a first line at tick 5
        // with 16 hashes, the next must say 21. The first line passes by definition, having just
        // set the start.
        if (first != r.firstTrailTick + r.trail.size()) return bad("leaves a gap in the trail");
        for (std::size_t i = 2; i < f.count(); ++i) {
            std::uint64_t h = 0;
            if (!f.number(i, h, 16)) return bad("is not a trail");
            r.trail.push_back(h);
        }
        return true;
    }

    std::string& m_error;
    std::string m_why;
    unsigned m_seen = 0;
    bool m_rulesRefused = false;
};

}  // namespace

// Writes what it is given without checking ranges or order; the parser is what enforces them. A
// key or number format changed here must change in Parser::line too.
std::string formatReplay(const AxReplay& r) {
    std::ostringstream out;
    out << kMagic << ' ' << AxReplay::kVersion << '\n';
    out << "rules " << r.rules << '\n';
    out << "seats " << seatKindName(r.seats[0]) << ' ' << seatKindName(r.seats[1]) << '\n';
    out << "level " << levelName(r.level) << '\n';
    out << "seed " << r.seed << '\n';
    for (int side = 0; side < 2; ++side) {
        out << kOutfitKeys[side];
        for (int v : side == 0 ? r.outfit1 : r.outfit2) out << ' ' << v;
        out << '\n';
    }
    out << "score " << r.startScore << '\n';
    for (const AxReplay::Event& e : r.inputs)
        out << "input " << e.tick << ' ' << e.side << ' ' << static_cast<int>(e.input.held) << ' '
            << static_cast<int>(e.input.pressed) << '\n';
    // Each line names the tick of its first hash. Forty hashes from tick 0 make lines starting at
    // 0, 16 and 32, the last with eight.
    for (std::size_t i = 0; i < r.trail.size(); i += kTrailPerLine) {
        out << "trail " << r.firstTrailTick + i;
        for (std::size_t j = i; j < r.trail.size() && j < i + kTrailPerLine; ++j)
            out << ' ' << hex(r.trail[j]);
        out << '\n';
    }
    out << "end " << r.endTick << ' ' << hex(r.endHash) << '\n';
    return sealReplay(out.str());
}

// The lines must end in a newline, because the parser looks for "check" at the start of a line and
// the checksum covers that newline. The sum is taken before the check line is appended.
std::string sealReplay(std::string lines) {
    lines += "check " + hex(checksumOf(lines)) + "\n";
    return lines;
}

// On success the error string is left as it was, so callers must go by the returned optional.
std::optional<AxReplay> parseReplay(const std::string& text, std::string& error) {
    return Parser(error).parse(text);
}

bool writeReplayFile(const std::string& path, const AxReplay& replay, std::string& error) {
    if (engine::writeFileAtomically(path, formatReplay(replay))) return true;
    error = "cannot write " + path;
    return false;
}

std::optional<AxReplay> readReplayFile(const std::string& path, std::string& error) {
    std::string text;
    if (const engine::FileRead read = engine::readFile(path, text, AxReplay::kMaxFileBytes);
        read != engine::FileRead::Read) {
        error = "cannot read " + path;
        // A missing file needs no further explanation; other failures add the reason, including
        // the size limit.
        if (read != engine::FileRead::Missing)
            error += ": " + engine::describeFileRead(read, AxReplay::kMaxFileBytes);
        return std::nullopt;
    }
    std::optional<AxReplay> replay = parseReplay(text, error);
    if (!replay) error = path + ": " + error;
    return replay;
}
