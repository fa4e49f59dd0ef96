/*
 * Checks a CSS selector list and builds from such lists a selector that limits effects to parts of
 * a page. SelectorReader descends from List through Complex and Compound to the single tests, and
 * PseudoClass leads back to List for nested lists. All of them share one position, at_, which
 * moves forward as text is accepted, and one problem text, which holds the first failure. A false
 * result travels straight up to Problem, which returns that text, or an empty one for a valid
 * list.
 */
#include "engine/settings/SelectorList.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace quillory {

namespace {

// Names that stand without parentheses, in lower case because Ident lowers what it reads. Those
// that take an argument are handled in PseudoClass. A name missing here is refused, so ":before"
// with one colon fails as unknown.
constexpr std::array<std::string_view, 40> kPseudoClasses{"active", "any-link", "checked", "default", "defined",
    "disabled", "empty", "enabled", "first-child", "first-of-type", "focus", "focus-visible", "focus-within",
    "fullscreen", "hover", "in-range", "indeterminate", "invalid", "last-child", "last-of-type", "link", "modal",
    "only-child", "only-of-type", "optional", "out-of-range", "placeholder-shown", "read-only", "read-write",
    "required", "root", "scope", "target", "valid", "visited", "autofill", "paused", "playing", "open", "popover-open"};

/// A reader of one selector list that says where it stops being one.
class SelectorReader {
public:
    // Keeps a view, not a copy: the text must outlive the reader.
    explicit SelectorReader(std::string_view text)
        : text_(text)
    {
    }

    std::string Problem()
    {
        SkipSpace();
        // A list can end well before the text does: "a)" reads "a" and leaves at_ at 1 of 2. No
        // step has failed then, so the message is made here: unexpected ")".
        if (!List(false) || !SkipSpace() || at_ != text_.size())
            return problem_.empty() ? Near("unexpected") : problem_;
        return {};
    }

private:
    bool Fail(const std::string& why)
    {
        // The first reason stays, being the one nearest to the place where reading stopped.
        if (problem_.empty())
            problem_ = why;
        return false;
    }

    std::string Near(const std::string& what) const
    {
        if (at_ >= text_.size())
            return "the selector ends too early";
        // Quotes at most 12 bytes from the current position, to keep the message short.
        return what + " \"" + std::string(text_.substr(at_, 12)) + "\"";
    }

    bool More() const { return at_ < text_.size(); }
    // Past the end this gives NUL, so callers can look ahead without a length check.
    // SelectorListProblem refuses texts holding a real NUL, which keeps the two apart.
    char Peek(std::size_t ahead = 0) const { return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0'; }

    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
    static bool IsNameStart(char c)
    {
        // Bytes from 0x80 up count as letters, so UTF-8 names pass byte by byte. The cast is
        // needed because isalpha is undefined for negative values.
        return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
    }
    static bool IsNameChar(char c) { return IsNameStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '-'; }

    bool SkipSpace()
    {
        while (More() && IsSpace(Peek()))
            ++at_;
        // The constant result lets the call stand inside a condition, as in Problem.
        return true;
    }

    bool StartsEscape(std::size_t ahead = 0) const
    {
        // The length test is needed beside the newline test: after a final backslash Peek gives
        // NUL, which would otherwise look like an escaped character.
        return Peek(ahead) == '\\' && Peek(ahead + 1) != '\n' && at_ + ahead + 1 < text_.size();
    }

    void Escape()
    {
        ++at_;
        if (std::isxdigit(static_cast<unsigned char>(Peek()))) {
            // Up to six hex digits form one code, and a single space after them belongs to the
            // escape. In "\26 b" the space is taken and "b" is left as the next character.
            for (int digits = 0; digits < 6 && std::isxdigit(static_cast<unsigned char>(Peek())); ++digits)
                ++at_;
            if (IsSpace(Peek()))
                ++at_;
        } else {
            ++at_;
        }
    }

    bool StartsIdent(std::size_t ahead = 0) const
    {
        const char first = Peek(ahead);
        if (first == '-') {
            const char second = Peek(ahead + 1);
            // A single leading hyphen needs more behind it: "-x" and "--x" start a name, "-1" does
            // not.
            return IsNameStart(second) || second == '-' || StartsEscape(ahead + 1);
        }
        return IsNameStart(first) || StartsEscape(ahead);
    }

    /// An identifier, its letters lowered; empty when none starts here.
    std::string Ident()
    {
        if (!StartsIdent())
            return {};
        std::string name;
        while (More()) {
            if (StartsEscape()) {
                const std::size_t from = at_;
                Escape();
                // An escape is kept as written, neither decoded nor lowered, so a keyword spelled
                // with escapes does not match its plain name.
                name += text_.substr(from, at_ - from);
            } else if (IsNameChar(Peek())) {
                name += static_cast<char>(std::tolower(static_cast<unsigned char>(Peek())));
                ++at_;
            } else {
                break;
            }
        }
        return name;
    }

    bool String()
    {
        const char quote = Peek();
        ++at_;
        while (More() && Peek() != quote) {
            if (Peek() == '\n')
                return Fail("a string runs past the end of its line");
            // Steps over the backslash here and the character behind it below, so an escaped quote
            // does not close the string and an escaped line break is allowed.
            if (Peek() == '\\')
                ++at_;
            ++at_;
        }
        if (!More())
            return Fail("a string is not closed");
        ++at_;
        return true;
    }

    bool List(bool relative)
    {
        do {
            SkipSpace();
            if (!Complex(relative))
                return false;
            // The step over the comma is part of the condition; at_ is then above zero, so it
            // counts as true. Another selector must follow, and "a," fails as ending too early.
            SkipSpace();
        } while (More() && Peek() == ',' && ++at_);
        return true;
    }

    static bool IsCombinator(char c) { return c == '>' || c == '+' || c == '~'; }

    bool Complex(bool relative)
    {
        // Only the list inside ":has()" may open with a combinator, as in ":has(> img)".
        if (relative && IsCombinator(Peek())) {
            ++at_;
            SkipSpace();
        }
        if (!Compound())
            return false;
        while (More()) {
            const std::size_t before = at_;
            SkipSpace();
            if (IsCombinator(Peek())) {
                ++at_;
                // Space alone is a combinator too. It counts only when another compound follows:
                // in "a b" reading goes on, while in "a , b" the position returns to just after
                // "a" and the caller sees the comma. Without space or combinator the selector ends
                // here.
                SkipSpace();
            } else if (at_ == before || !More() || Peek() == ',' || Peek() == ')') {
                at_ = before;
                return true;
            }
            if (!Compound())
                return false;
        }
        return true;
    }

    bool Compound()
    {
        // Becomes true once a part is read, so ".x" needs no element name, while an empty compound
        // is refused. A name or "*" is taken only in front: in "*a" the "a" is left over and
        // reported by Problem.
        bool any = false;
        if (Peek() == '*') {
            ++at_;
            any = true;
        } else if (!Ident().empty()) {
            any = true;
        }
        if (Peek() == '|')
            return Fail("namespaces are not taken");
        while (More()) {
            const char c = Peek();
            if (c == '#') {
                ++at_;
                // Ident wants a proper name, so "#1a" is refused although it has characters behind
                // the "#".
                if (Ident().empty())
                    return Fail(Near("an id needs a name at"));
            } else if (c == '.') {
                ++at_;
                if (Ident().empty())
                    return Fail(Near("a class needs a name at"));
            } else if (c == '[') {
                if (!Attribute())
                    return false;
            } else if (c == ':') {
                if (Peek(1) == ':')
                    return Fail("pseudo-elements such as \"::before\" hold no elements");
                if (!PseudoClass())
                    return false;
            } else if (c == '&') {
                return Fail("the nesting selector \"&\" is not taken");
            } else {
                break;
            }
            any = true;
        }
        return any || Fail(Near("a selector is expected at"));
    }

    bool Attribute()
    {
        ++at_;
        SkipSpace();
        if (Ident().empty())
            return Fail(Near("an attribute needs a name at"));
        // A bar followed by "=" is the operator "|=", as in [lang|=en]; any other bar here would
        // separate a namespace.
        if (Peek() == '|' && Peek(1) != '=')
            return Fail("namespaces are not taken");
        SkipSpace();
        if (Peek() == ']') {
            ++at_;
            return true;
        }
        if (Peek() == '=') {
            ++at_;
        } else if (std::string_view("~|^$*").find(Peek()) != std::string_view::npos && Peek() != '\0'
            && Peek(1) == '=') {
            at_ += 2;
        } else {
            return Fail(Near("an attribute test is expected at"));
        }
        SkipSpace();
        if (Peek() == '"' || Peek() == '\'') {
            if (!String())
                return false;
        } else if (Ident().empty()) {
            // An unquoted value must be an identifier: [type=text] passes, [width=10] needs
            // quotes.
            return Fail(Near("an attribute value needs quotes at"));
        }
        SkipSpace();
        // A lone "i" or "s" before the bracket sets how case is compared, as in [type="A" i]. The
        // look at the next character keeps a longer word from passing as a flag.
        if (const char flag = static_cast<char>(std::tolower(static_cast<unsigned char>(Peek())));
            (flag == 'i' || flag == 's') && !IsNameChar(Peek(1))) {
            ++at_;
            SkipSpace();
        }
        if (Peek() != ']')
            return Fail(Near("\"]\" is expected at"));
        ++at_;
        return true;
    }

    bool PseudoClass()
    {
        ++at_;
        const std::string name = Ident();
        if (name.empty())
            return Fail(Near("a pseudo-class needs a name at"));
        if (Peek() != '(') {
            // A name that needs an argument also fails here when its parentheses are left out, as
            // in ":not".
            if (std::find(kPseudoClasses.begin(), kPseudoClasses.end(), name) == kPseudoClasses.end())
                return Fail("unknown pseudo-class \":" + name + "\"");
            return true;
        }
        ++at_;
        SkipSpace();
        if (name == "not" || name == "is" || name == "where" || name == "has") {
            // An empty argument is refused, since List wants at least one selector.
            if (!List(name == "has"))
                return false;
        } else if (name == "nth-child" || name == "nth-last-child" || name == "nth-of-type"
            || name == "nth-last-of-type") {
            if (!Step())
                return false;
            SkipSpace();
            if ((name == "nth-child" || name == "nth-last-child") && Ident() == "of") {
                SkipSpace();
                if (!List(false))
                    return false;
            }
        } else if (name == "lang") {
            // Takes one unquoted language: in ":lang(en, fr)" the comma stands where the closing
            // parenthesis is expected.
            if (Ident().empty())
                return Fail(Near("a language such as en is expected at"));
        } else if (name == "dir") {
            const std::string direction = Ident();
            if (direction != "ltr" && direction != "rtl")
                return Fail("\":dir()\" takes ltr or rtl");
        } else {
            return Fail("unknown pseudo-class \":" + name + "()\"");
        }
        SkipSpace();
        if (Peek() != ')')
            return Fail(Near("\")\" is expected at"));
        ++at_;
        return true;
    }

    bool Digits()
    {
        const std::size_t from = at_;
        while (std::isdigit(static_cast<unsigned char>(Peek())))
            ++at_;
        return at_ > from;
    }

    // An+B, "odd" or "even".
    bool Step()
    {
        const std::size_t from = at_;
        const std::string word = Ident();
        if (word == "odd" || word == "even")
            return true;
        // Ident may have swallowed part of a formula: "n-1" reads as one name. Reading starts
        // again from the sign or first digit.
        at_ = from;
        if (Peek() == '+' || Peek() == '-')
            ++at_;
        const bool number = Digits();
        const char n = static_cast<char>(std::tolower(static_cast<unsigned char>(Peek())));
        // Without an "n" the digits must stand alone, as in "5". With it they may be absent:
        // "-n+3" passes as sign, no digits, "n", then "+3".
        if (n != 'n')
            return number || Fail(Near("a step such as 2n+1 is expected at"));
        ++at_;
        SkipSpace();
        if (Peek() == '+' || Peek() == '-') {
            ++at_;
            SkipSpace();
            if (!Digits())
                return Fail(Near("a number is expected at"));
        }
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::string problem_;
};

// Nothing but strings and escapes in a valid selector holds these.
std::string Escaped(std::string_view list)
{
    std::string text;
    for (const char c : list) {
        if (c == '<')
            text += "\\3c ";
        else if (c == '&')
            text += "\\26 ";
        else
            text += c;
    }
    return text;
}

} // namespace

std::string SelectorListProblem(std::string_view list)
{
    if (list.find_first_not_of(" \t\n\r\f") == std::string_view::npos)
        return "no selector is given";
    // Must come before the reader, which takes NUL for the end of the text.
    if (list.find('\0') != std::string_view::npos)
        return "a selector holds a NUL";
    return SelectorReader(list).Problem();
}

std::string ScopeSelector(std::string_view only, std::string_view skip)
{
    // Each part matches the listed elements and everything inside them. With "main" and "nav" the
    // result is ":is(:is(main),:is(main) *):not(:is(nav),:is(nav) *)". The inner ":is()" keeps the
    // commas of a list together, so that " *" applies to all its selectors. No space joins the
    // parts, so both test the same element, and one that lies in both is left out. Two empty lists
    // give an empty text.
    std::string scope;
    if (!only.empty())
        scope += ":is(:is(" + Escaped(only) + "),:is(" + Escaped(only) + ") *)";
    if (!skip.empty())
        scope += ":not(:is(" + Escaped(skip) + "),:is(" + Escaped(skip) + ") *)";
    return scope;
}

} // namespace quillory
