#pragma once
// The content server's token as the log sees it. The logger passes every line through here, so
// no caller that logs a reply, a pasted text or an error can let it through.
//
// The token is found in the forms an echo plausibly gives it: in any case, percent-encoded
// ("%61"), JSON- or log-escaped ("\u0061", "\x61"), broken by blanks, line breaks or
// written-out line breaks ("\n"), in base64 (standard or URL-safe alphabet, with or without
// padding, at any byte alignment, so also as part of "Bearer <token>" encoded the way Basic
// authentication and proxies write a header, and wrapped over lines as MIME does), and in pieces
// of 16 or more of its characters in any of these forms (an echo cut short, a header clipped to a
// few dozen characters).
//
// The unreleased-content access code is not a concern of the log: three letters turn up in any
// word. The places that take it in (the pasted text) keep it out of what they log.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class LogSecrets {
  public:
    // An empty token is no secret. The token is compared without regard to ASCII case.
    void set(std::string_view token);

    struct Span {
        std::size_t begin = 0, end = 0;  // bytes of the text, the escapes and breaks included
    };
    // Where the token stands in `text`, in order; touching or overlapping finds are merged. Linear
    // in the text's length.
    std::vector<Span> find(std::string_view text) const;

    // `text` fit for a log line: every piece of the token cut out ("[secret]"); a base64 run that
    // holds a piece is cut whole, since its first and last characters also carry bits of the token.
    std::string redact(std::string_view text) const;

    // A run of up to 16 characters, one byte each, as the pieces of the token are kept.
    struct Key {
        std::uint64_t hi = 0, lo = 0;
        auto operator<=>(const Key&) const = default;
    };

  private:
    std::size_t width_ = 0;    // the shortest run of the token's characters that counts: 16
    std::vector<Key> plain_;   // every run of `width_` characters of the token, lower case, sorted
    std::vector<Key> base64_;  // and of its base64 encodings
};

// The program's secrets, set from the installation settings when they are read or installed.
LogSecrets& logSecrets();

// A text that may hold the access code (a pasted text), fit for a log line: the code cut out
// ("[secret]") wherever it stands as a word of its own, in any case, with no ASCII letter or
// digit beside it. Inside a longer word it stays: "vermillion" tells nobody which three letters
// open the mode. Linear in the text's length.
std::string withoutAccessCode(std::string_view text, std::string_view code);
