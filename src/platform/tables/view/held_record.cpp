/*
 * Packs a record into a bit mask, then the words that are not all blanks, then the bytes past the
 * last whole word, and unpacks it again. A plain loop and an AVX-512 one lay out the same bytes,
 * so what either holds the other can restore. `holdRecord` and `restoreRecord` choose between them
 * by one flag, which starts from what the processor supports. The record's length is not stored,
 * so restoring needs the same length that was held.
 */
#include "platform/tables/view/held_record.hpp"

#include <cstdint>
#include <cstring>

// Not on Windows, where the compiler cannot keep the stack aligned for the processor's widest registers.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(_WIN32)
#include <immintrin.h>
#define TABLES_WIDE_WORDS 1
#endif

namespace tables {
namespace {

constexpr std::size_t word = 8;
constexpr std::uint64_t blankWord = 0x2020202020202020;

std::size_t wordsOf(std::size_t length) {
    return length / word;
}

// Rounded up to whole bytes: a record of 100 bytes has 12 whole words, whose bits take (12 + 7) /
// 8 = 2 bytes, and 4 bytes left over.
std::size_t maskBytesOf(std::size_t length) {
    return (wordsOf(length) + 7) / 8;
}

// For a record of 20 bytes whose second word is blank, the mask takes 1 byte with the value 1, the
// first word 8 and the rest 4, so 13 is returned.
std::size_t holdWordByWord(std::string_view record, char* const out) {
    const std::size_t words = wordsOf(record.size());
    // The loop only ever sets bits, so whatever `out` held before must be cleared first.
    std::memset(out, 0, maskBytesOf(record.size()));
    char* at = out + maskBytesOf(record.size());
    for (std::size_t nth = 0; nth < words; ++nth) {
        std::uint64_t bytes = 0;
        // Copied rather than read through a pointer, since the record may start at any address.
        std::memcpy(&bytes, record.data() + nth * word, word);
        if (bytes != blankWord) {
            out[nth / 8] = static_cast<char>(out[nth / 8] | 1 << nth % 8);
            std::memcpy(at, &bytes, word);
            at += word;
        }
    }
    const std::size_t rest = record.size() - words * word;
    std::memcpy(at, record.data() + words * word, rest);
    return static_cast<std::size_t>(at + rest - out);
}

void restoreWordByWord(const char* from, std::size_t length, std::string& into) {
    into.resize(length);
    const std::size_t words = wordsOf(length);
    const char* in = from + maskBytesOf(length);
    char* out = into.data();
    // `in` moves only past words that were held, while `out` moves past every word. Where `char`
    // is signed a mask byte may be negative, but the shift is at most 7 and `& 1` still picks the
    // right bit.
    for (std::size_t nth = 0; nth < words; ++nth, out += word)
        if (from[nth / 8] >> nth % 8 & 1) {
            std::memcpy(out, in, word);
            in += word;
        } else {
            std::memcpy(out, &blankWord, word);
        }
    std::memcpy(out, in, length - words * word);
}

#ifdef TABLES_WIDE_WORDS

// The same, eight words at a time, where the processor can: a byte of the mask is one comparison of eight
// words with blanks, and the words that it keeps are packed together, or spread out again, in one step.

__attribute__((target("avx512f"))) std::size_t holdEightAtATime(std::string_view record, char* const out) {
    const std::size_t words = wordsOf(record.size());
    const __m512i blanks = _mm512_set1_epi64(static_cast<long long>(blankWord));
    char* at = out + maskBytesOf(record.size());
    std::size_t nth = 0;
    for (; nth + 8 <= words; nth += 8) {
        const __m512i eight = _mm512_loadu_si512(record.data() + nth * word);
        // Bit 0 stands for the word at the lowest address, the same order as `1 << nth % 8` gives
        // word by word.
        const __mmask8 kept = _mm512_cmpneq_epi64_mask(eight, blanks);
        out[nth / 8] = static_cast<char>(kept);
        // All sixty-four bytes go out, within the room of the words that are still to come.
        _mm512_storeu_si512(at, _mm512_maskz_compress_epi64(kept, eight));
        at += static_cast<std::size_t>(__builtin_popcount(kept)) * word;
    }
    if (nth < words) {
        // Fewer than eight words are left: with 12 words `nth` is 8 and `present` is 0x0F. The
        // masked load then touches nothing past those words, and the mask's unused bits stay zero.
        const auto present = static_cast<__mmask8>((1U << (words - nth)) - 1);
        const __m512i some = _mm512_maskz_loadu_epi64(present, record.data() + nth * word);
        const __mmask8 kept = _mm512_mask_cmpneq_epi64_mask(present, some, blanks);
        out[nth / 8] = static_cast<char>(kept);
        const auto held = static_cast<unsigned>(__builtin_popcount(kept));
        // Only the held words are stored here, because a full sixty-four bytes could run past the
        // room that `heldLength` promises.
        _mm512_mask_storeu_epi64(at, static_cast<__mmask8>((1U << held) - 1),
                                 _mm512_maskz_compress_epi64(kept, some));
        at += held * word;
    }
    const std::size_t rest = record.size() - words * word;
    std::memcpy(at, record.data() + words * word, rest);
    return static_cast<std::size_t>(at + rest - out);
}

__attribute__((target("avx512f"))) void restoreEightAtATime(const char* from, std::size_t length,
                                                            std::string& into) {
    into.resize(length);
    const std::size_t words = wordsOf(length);
    const __m512i blanks = _mm512_set1_epi64(static_cast<long long>(blankWord));
    const char* in = from + maskBytesOf(length);
    char* const out = into.data();
    std::size_t nth = 0;
    // The last round may cover fewer than eight words, and then stores only those that the record
    // has.
    for (; nth < words; nth += 8) {
        const auto kept = static_cast<__mmask8>(from[nth / 8]);
        // Takes from `in` just as many words as `kept` has bits, each into its own place, and
        // leaves blanks in the others.
        const __m512i eight = _mm512_mask_expandloadu_epi64(blanks, kept, in);
        if (nth + 8 <= words)
            _mm512_storeu_si512(out + nth * word, eight);
        else
            _mm512_mask_storeu_epi64(out + nth * word, static_cast<__mmask8>((1U << (words - nth)) - 1),
                                     eight);
        in += static_cast<std::size_t>(__builtin_popcount(kept)) * word;
    }
    std::memcpy(out + words * word, in, length - words * word);
}

// Must stay above `eightAtATime`, which starts from it: variables in one file are initialised in
// the order of their definitions.
const bool canEightAtATime = [] {
    __builtin_cpu_init(); // for it may run before the compiler's own start-up code has
    return __builtin_cpu_supports("avx512f") != 0;
}();

/// Read by the passes of every thread, and so set by `holdRecordsBy` only before any pass starts.
bool eightAtATime = canEightAtATime;

#endif

} // namespace

// The worst case, with no blank word to leave out: 100 bytes take up to 2 + 100 = 102.
std::size_t heldLength(std::size_t length) {
    return maskBytesOf(length) + length;
}

std::size_t holdRecord(std::string_view record, char* out) {
#ifdef TABLES_WIDE_WORDS
    if (eightAtATime)
        return holdEightAtATime(record, out);
#endif
    return holdWordByWord(record, out);
}

void restoreRecord(const char* from, std::size_t length, std::string& into) {
#ifdef TABLES_WIDE_WORDS
    if (eightAtATime) {
        restoreEightAtATime(from, length, into);
        return;
    }
#endif
    restoreWordByWord(from, length, into);
}

std::vector<HoldingWay> holdingWays() {
#ifdef TABLES_WIDE_WORDS
    if (canEightAtATime)
        return {HoldingWay::EightAtATime, HoldingWay::WordByWord};
#endif
    return {HoldingWay::WordByWord};
}

void holdRecordsBy(HoldingWay way) {
#ifdef TABLES_WIDE_WORDS
    // Asking for eight at a time on a processor without the instructions falls back to word by
    // word.
    eightAtATime = way == HoldingWay::EightAtATime && canEightAtATime;
#else
    static_cast<void>(way);
#endif
}

} // namespace tables
