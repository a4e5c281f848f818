// EditChoices.h - where an edit script's choices come from: a seed for the tests, the input bytes for a
// fuzzer; the same choices play the same script on every machine.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tav::test {

/// Where a script's choices come from: a seeded generator for the tests, the input bytes for a fuzzer.
class EditChoices {
public:
    virtual ~EditChoices() = default;
    /// A number below the bound, which is at least 1.
    virtual uint32_t below(uint32_t bound) = 0;
    /// Whether nothing is left to choose from: the script ends before its next step.
    virtual bool exhausted() const = 0;
};

/// The choices of a seed (splitmix64): the same seed plays the same script on every machine.
class SeededChoices final : public EditChoices {
public:
    explicit SeededChoices(uint64_t seed) : m_state(seed) {}
    uint32_t below(uint32_t bound) override { return static_cast<uint32_t>(_next() % bound); }
    bool exhausted() const override { return false; }

private:
    uint64_t _next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

    uint64_t m_state;
};

/// The choices a fuzzer's input spells: a byte for a choice below 257, two for a larger one; 0 once the
/// bytes are used up.
class ByteChoices final : public EditChoices {
public:
    ByteChoices(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    uint32_t below(uint32_t bound) override {
        uint32_t value = _byte();
        if (bound > 256)
            value = value << 8 | _byte();
        return value % bound;
    }
    bool exhausted() const override { return m_at >= m_size; }

private:
    uint32_t _byte() { return m_at < m_size ? m_data[m_at++] : 0; }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

} // namespace tav::test
