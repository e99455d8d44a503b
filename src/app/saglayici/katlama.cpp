#include "katlama.h"

#include <QChar>
#include <cstdint>
#include <cstring>

namespace corvalis {

namespace {

char32_t katla(char32_t c) {
    if (c == U'İ' || c == U'I') return U'i';
    if (c < 0x80) return c >= U'A' && c <= U'Z' ? c + 32 : c;
    c = QChar::toLower(c);
    switch (c) {
    case U'ı':
        return U'i';
    case U'ş':
        return U's';
    case U'ğ':
        return U'g';
    case U'ü':
        return U'u';
    case U'ö':
        return U'o';
    case U'ç':
        return U'c';
    default:
        return c;
    }
}

char* yaz(char32_t c, char* p) {
    if (c < 0x80) {
        *p++ = char(c);
    } else if (c < 0x800) {
        *p++ = char(0xC0 | (c >> 6));
        *p++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *p++ = char(0xE0 | (c >> 12));
        *p++ = char(0x80 | ((c >> 6) & 0x3F));
        *p++ = char(0x80 | (c & 0x3F));
    } else {
        *p++ = char(0xF0 | (c >> 18));
        *p++ = char(0x80 | ((c >> 12) & 0x3F));
        *p++ = char(0x80 | ((c >> 6) & 0x3F));
        *p++ = char(0x80 | (c & 0x3F));
    }
    return p;
}

} // namespace

QString kucuk(QStringView metin) {
    // Upper-case I has two lower-case forms in Turkish; both fold to i, so the casing rules of the locale
    // never matter.
    QString s = metin.toString();
    s.replace(QChar(u'İ'), QChar(u'i')).replace(QChar(u'I'), QChar(u'ı'));
    s = s.toLower();
    static constexpr char16_t kTurkce[] = u"ışğüöç";
    static constexpr char16_t kLatin[] = u"isguoc";
    for (size_t i = 0; i < 6; ++i)
        s.replace(QChar(kTurkce[i]), QChar(kLatin[i]));
    return s;
}

// Folded forms of U+0000..U+017F (Latin-1 and Latin Extended-A), where nearly every catalogue letter lies.
struct LatinTablosu {
    char16_t c[0x180];
    LatinTablosu() {
        for (char32_t i = 0; i < 0x180; ++i)
            c[i] = char16_t(katla(i));
    }
};

char* kucukUtf8(std::string_view metin, char* hedef) {
    static const LatinTablosu latin;
    const auto* p = reinterpret_cast<const unsigned char*>(metin.data());
    const auto* son = p + metin.size();
    while (p < son) {
        // Eight ASCII bytes at a time: add 32 to each byte in A..Z.
        while (son - p >= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            if (w & 0x8080808080808080ULL) break;
            const uint64_t a = w + 0x3F3F3F3F3F3F3F3FULL; // bit 7 set where byte >= 'A'
            const uint64_t z = w + 0x2525252525252525ULL; // bit 7 set where byte > 'Z'
            w |= ((a & ~z) & 0x8080808080808080ULL) >> 2;
            std::memcpy(hedef, &w, 8);
            p += 8;
            hedef += 8;
        }
        if (p >= son) break;
        const unsigned char b = *p;
        if (b < 0x80) {
            *hedef++ = char(b >= 'A' && b <= 'Z' ? b + 32 : b);
            ++p;
            continue;
        }
        const int boy = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        if (boy == 1 || son - p < boy) { // not UTF-8: kept as it is
            *hedef++ = char(b);
            ++p;
            continue;
        }
        char32_t c = boy == 2 ? (b & 0x1F) : boy == 3 ? (b & 0x0F) : (b & 0x07);
        for (int i = 1; i < boy; ++i)
            c = (c << 6) | (p[i] & 0x3F);
        p += boy;
        hedef = yaz(c < 0x180 ? char32_t(latin.c[c]) : katla(c), hedef);
    }
    return hedef;
}

} // namespace corvalis
