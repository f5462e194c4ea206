#pragma once
// The secrets of the installation (the content server's token and the unreleased-content access
// code) as the log sees them. The logger passes every line through here, so no caller that logs
// a reply, a pasted text or an error can let one through.
//
// A secret is found in the forms an echo plausibly gives it: in any case, percent-encoded
// ("%61"), JSON- or log-escaped ("\u0061", "\x61"), and the token also broken by blanks, line
// breaks or written-out line breaks ("\n"), and in pieces of 16 or more of its characters (an
// echo cut short, a header clipped to a few dozen characters).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class LogSecrets {
  public:
    // Empty texts are no secret; both are compared without regard to ASCII case.
    void set(std::string_view token, std::string_view accessCode);

    struct Span {
        std::size_t begin = 0, end = 0;  // bytes of the text, the escapes and breaks included
        bool accessCode = false;
    };
    // Where secrets stand in `text`, in order; touching or overlapping finds are merged. Linear in
    // the text's length.
    std::vector<Span> find(std::string_view text) const;

    // `text` fit for a log line: every piece of the token cut out ("[secret]"), and a text that
    // holds the access code withheld whole, since three letters cut out of a word can be read
    // back from the letters around them.
    std::string redact(std::string_view text) const;

  private:
    struct Secret {
        std::string text;   // lower case
        std::size_t piece;  // the shortest run of its characters that counts as the secret
        bool acrossBreaks;  // still found when blanks or line breaks split it
        bool accessCode;
        std::vector<std::string> pieces;  // every run of `piece` characters, sorted
    };
    void findOne(const Secret& secret, std::string_view text, std::vector<Span>& out) const;
    std::vector<Secret> secrets_;
};

// The program's secrets, set from the installation settings when they are read or installed.
LogSecrets& logSecrets();
