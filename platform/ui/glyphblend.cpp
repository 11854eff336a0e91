#include "glyphblend.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace plat {
namespace GlyphImages {

namespace {

// Each channel (c x a + d x (255 - a)) / 255, rounded, two channels at a time: how the painter
// blends a solid colour's anti-aliased edge.
inline quint32 interpolate(quint32 c, quint32 d, quint32 a)
{
    const quint32 ia = 255 - a;
    quint32 rb = (c & 0xff00ff) * a + (d & 0xff00ff) * ia + 0x800080;
    rb = ((rb + ((rb >> 8) & 0xff00ff)) >> 8) & 0xff00ff;
    quint32 ag = ((c >> 8) & 0xff00ff) * a + ((d >> 8) & 0xff00ff) * ia + 0x800080;
    ag = (ag + ((ag >> 8) & 0xff00ff)) & 0xff00ff00;
    return ag | rb;
}

// Pixels from x to the row's end, one at a time.
void blendPixels(quint32 *dst, const uchar *coverage, int x, int n, quint32 color)
{
    for (; x < n; ++x)
        if (coverage[x])
            dst[x] = interpolate(color, dst[x], coverage[x]);
}

void blendRowSse2(quint32 *dst, const uchar *coverage, int n, quint32 color)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i c16 = _mm_unpacklo_epi8(_mm_set1_epi32(int(color)), zero);
    const __m128i v255 = _mm_set1_epi16(255);
    const __m128i v128 = _mm_set1_epi16(128);
    const __m128i solid = _mm_set1_epi32(int(color));
    auto mix = [&](__m128i d, __m128i a) {
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(c16, a), _mm_mullo_epi16(d, _mm_sub_epi16(v255, a)));
        t = _mm_add_epi16(t, v128);
        // (t + t / 256) / 256 in one step: the high half of t x 257 is the same for every t
        // below 65536.
        return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
    };
    for (; x + 4 <= n; x += 4) {
        int four;
        std::memcpy(&four, coverage + x, 4);
        if (four == 0)
            continue;
        // Inside a glyph the colour covers whole pixels: nothing to blend.
        if (four == -1) {
            _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + x), solid);
            continue;
        }
        __m128i a = _mm_cvtsi32_si128(four);
        a = _mm_unpacklo_epi8(a, a);
        a = _mm_unpacklo_epi16(a, a); // each coverage byte over its pixel's four channels
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(dst + x));
        const __m128i lo = mix(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(a, zero));
        const __m128i hi = mix(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(a, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + x), _mm_packus_epi16(lo, hi));
    }
#endif
    blendPixels(dst, coverage, x, n, color);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VL_BLEND_AVX2 1
__attribute__((target("avx2"))) inline __m256i mixAvx2(__m256i c16, __m256i d, __m256i a)
{
    const __m256i v255 = _mm256_set1_epi16(255);
    __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(c16, a), _mm256_mullo_epi16(d, _mm256_sub_epi16(v255, a)));
    t = _mm256_add_epi16(t, _mm256_set1_epi16(128));
    return _mm256_mulhi_epu16(t, _mm256_set1_epi16(257));
}

// Eight pixels under eight coverage bytes, the colour's channels spread to sixteen bits.
__attribute__((target("avx2"))) inline __m256i blendEightAvx2(__m256i c16, __m256i d, long long eight)
{
    // Each coverage byte over its pixel's four channels: pixels 0 to 3 in the low half, 4 to 7
    // in the high half.
    const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6,
                                            6, 7, 7, 7, 7);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i a = _mm256_shuffle_epi8(_mm256_set1_epi64x(eight), spread);
    const __m256i lo = mixAvx2(c16, _mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(a, zero));
    const __m256i hi = mixAvx2(c16, _mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(a, zero));
    return _mm256_packus_epi16(lo, hi);
}

// The same blend eight pixels at a time, on processors that have the wider registers.
__attribute__((target("avx2"))) void blendRowAvx2(quint32 *dst, const uchar *coverage, int n, quint32 color)
{
    const __m256i c16 = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(color)), _mm256_setzero_si256());
    const __m256i solid = _mm256_set1_epi32(int(color));
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        long long eight;
        std::memcpy(&eight, coverage + x, 8);
        if (eight == 0)
            continue;
        if (eight == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(dst + x), solid);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(dst + x));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(dst + x), blendEightAvx2(c16, d, eight));
    }
    // The last pixels of the row, fewer than eight, blended the same way under a mask.
    if (const int rest = n - x; rest > 0) {
        long long eight = 0;
        std::memcpy(&eight, coverage + x, size_t(rest));
        if (eight == 0)
            return;
        const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(rest), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        int *at = reinterpret_cast<int *>(dst + x);
        _mm256_maskstore_epi32(at, mask, blendEightAvx2(c16, _mm256_maskload_epi32(at, mask), eight));
    }
}
#endif

bool widestBlend()
{
#if defined(VL_BLEND_AVX2)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
#else
    return false;
#endif
}

void blendRow(quint32 *dst, const uchar *coverage, int n, quint32 color)
{
#if defined(VL_BLEND_AVX2)
    if (widestBlend())
        return blendRowAvx2(dst, coverage, n, color);
#endif
    blendRowSse2(dst, coverage, n, color);
}

} // namespace

// The colour over the target's rows from top to bottom with the image's coverage.
void compose(uchar *bits, qsizetype stride, QSize size, int top, int bottom, const Coverage &c, int x0, int y0,
             quint32 color, RowSpans *changed)
{
    const int first = std::max({top, y0, 0});
    const int last = std::min({bottom, y0 + int(c.spans.size()), size.height()});
    for (int y = first; y < last; ++y) {
        const int r = y - y0;
        const auto [b, e] = c.spans[size_t(r)];
        const int from = std::max(x0 + b, 0);
        const int to = std::min(x0 + e, size.width());
        if (from >= to)
            continue;
        quint32 *line = reinterpret_cast<quint32 *>(bits + y * stride);
        const uchar *a = c.alpha.data() + size_t(r) * size_t(c.width) + (from - x0);
        blendRow(line + from, a, to - from, color);
        if (changed) {
            auto &[begin, end] = (*changed)[size_t(y)];
            if (begin >= end) {
                begin = from;
                end = to;
            } else {
                begin = std::min(begin, from);
                end = std::max(end, to);
            }
        }
    }
}

bool blendRow(quint32 *row, const uchar *coverage, int n, quint32 color, Blend blend)
{
    switch (blend) {
    case Blend::Widest:
        if (!widestBlend())
            return false;
        blendRow(row, coverage, n, color);
        return true;
    case Blend::FourAtATime:
        blendRowSse2(row, coverage, n, color);
        return true;
    case Blend::OneAtATime:
        blendPixels(row, coverage, 0, n, color);
        return true;
    }
    return false;
}

} // namespace GlyphImages
} // namespace plat
