/*
 * Teaches libxml2 the Windows-1252 encoding, also under the name CP1252. It builds two lookup
 * tables once from text::cp1252ToUtf8 and gives libxml2 a pair of converters that work over them.
 * fromWindows1252 expands each byte into its UTF-8 from utf8Of. toWindows1252 decodes one UTF-8
 * sequence at a time and looks its code point up in byteOf. Each converter uses as much input as
 * fits in the output and reports, through inlen and outlen, how much was read and written.
 */
#include "access/xml_windows1252.hpp"

#include <libxml/encoding.h>

#include <array>
#include <map>
#include <string>

#include "text/codepage.hpp"

namespace quimbo::access {

namespace {

struct Tables {
    std::array<std::string, 256> utf8Of;  // each byte as UTF-8
    // The reverse of utf8Of; when two bytes give the same code point, the higher byte wins, since
    // it is assigned later.
    std::map<char32_t, unsigned char> byteOf;
};

// Handles sequences of one to three bytes. Example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
char32_t codePointOfUtf8(const std::string& utf8) {
    const auto* b = reinterpret_cast<const unsigned char*>(utf8.data());
    if (utf8.size() == 1) {
        return b[0];
    }
    if (utf8.size() == 2) {
        return (char32_t(b[0] & 0x1F) << 6) | (b[1] & 0x3F);
    }
    return (char32_t(b[0] & 0x0F) << 12) | (char32_t(b[1] & 0x3F) << 6) | (b[2] & 0x3F);
}

const Tables& tables() {
    // A static local initialiser runs once, even across threads; registerWindows1252Encoding calls
    // this early so that no conversion pays for it.
    static const Tables built = [] {
        Tables t;
        for (int byte = 0; byte < 256; ++byte) {
            t.utf8Of[byte] = text::cp1252ToUtf8(std::string(1, static_cast<char>(byte)));
            t.byteOf[codePointOfUtf8(t.utf8Of[byte])] = static_cast<unsigned char>(byte);
        }
        return t;
    }();
    return built;
}

int fromWindows1252(unsigned char* out, int* outlen, const unsigned char* in, int* inlen) {
    const Tables& t = tables();
    int written = 0;
    int read = 0;
    while (read < *inlen) {
        const std::string& utf8 = t.utf8Of[in[read]];
        // Stops before a byte whose UTF-8 would not fit; the unread rest is reported through inlen
        // for the next call.
        if (written + static_cast<int>(utf8.size()) > *outlen) {
            break;
        }
        for (char c : utf8) {
            out[written++] = static_cast<unsigned char>(c);
        }
        ++read;
    }
    *outlen = written;
    *inlen = read;
    return written;
}

// Length of the UTF-8 sequence that starts with `lead`; 0 when it cannot start one.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // Continuation bytes (0x80 to 0xBF) and leads of 0xF8 or above give 0.
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        return 4;
    }
    return 0;
}

char32_t decode(const unsigned char* at, int length) {
    if (length == 1) {
        return at[0];
    }
    // 0x7F >> length keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. Example: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    char32_t cp = at[0] & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        cp = (cp << 6) | (at[i] & 0x3F);
    }
    return cp;
}

// A character the code page lacks stops the conversion with -2, after which libxml2 writes it
// as a character reference: nothing is lost in the document.
int toWindows1252(unsigned char* out, int* outlen, const unsigned char* in, int* inlen) {
    // With no input there is nothing to convert: both counts become zero.
    if (!in) {
        *outlen = 0;
        *inlen = 0;
        return 0;
    }
    const Tables& t = tables();
    int written = 0;
    int read = 0;
    int result = 0;
    while (read < *inlen && written < *outlen) {
        const int length = sequenceLength(in[read]);
        if (length == 0) {
            result = -2;
            break;
        }
        if (read + length > *inlen) {
            break;  // the rest of the character comes with the next call
        }
        const auto found = t.byteOf.find(decode(in + read, length));
        // A code point that no byte of the code page gives.
        if (found == t.byteOf.end()) {
            result = -2;
            break;
        }
        out[written++] = found->second;
        read += length;
    }
    *outlen = written;
    *inlen = read;
    // Even on -2, inlen and outlen already hold the progress made, so the caller knows where the
    // unconvertible character starts.
    return result == 0 ? written : result;
}

}  // namespace

void registerWindows1252Encoding() {
    tables();
    xmlNewCharEncodingHandler("WINDOWS-1252", fromWindows1252, toWindows1252);
    // An alias, so that a declaration naming CP1252 finds the same handler.
    xmlAddEncodingAlias("WINDOWS-1252", "CP1252");
}

}  // namespace quimbo::access
