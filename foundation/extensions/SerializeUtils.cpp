/*
 * Turns a reflected object into an XML document and back, with one child element per member. Write
 * and Read both take their members from MembersOf, so the two directions cover the same set. Write
 * picks the text form by the type held in each std::any; Read first parses the whole text into an
 * Element tree, then creates an instance and sets the members whose names match. The helpers
 * report failure by throwing XmlValueError, which Write turns into std::invalid_argument and Read
 * into a null result.
 */
#include "foundation/extensions/SerializeUtils.h"

#include "engine/core/Utf8.h"

#include <any>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

namespace Vorbex::Tools::Class {

namespace {

// A member value that cannot be written or read.
struct XmlValueError {};

// Both pointers are borrowed, so a Member is usable only while the type description and the object
// live.
struct Member {
    const Engine::MemberInfo* info;
    void* instance; // the declaring type's part of the object
};

// Base class members first, as the element order of the text.
std::vector<Member> MembersOf(const Engine::TypeInfo& type, void* instance) {
    std::vector<const Engine::TypeInfo*> chain;
    // Inserting at the front reverses the walk: for C derived from B derived from A, the chain
    // ends as A, B, C.
    for (const Engine::TypeInfo* t = &type; t; t = t->BaseType()) chain.insert(chain.begin(), t);
    std::vector<Member> members;
    for (const Engine::TypeInfo* declaring : chain) {
        // A base part can sit at a different address than the whole object, so the accessors need
        // a pointer adjusted to the type that declares them.
        void* part = type.CastTo(instance, *declaring);
        for (const auto& member : declaring->Members()) {
            if (member.kind == Engine::MemberKind::Method || !member.isPublic || member.isStatic) continue;
            // Both accessors are required: a member without a setter could be written but never
            // restored by Read.
            if (!member.get || !member.set) continue;
            members.push_back({&member, part});
        }
    }
    return members;
}

// Quotes stay as they are, which is enough for text between tags but not for an attribute value.
void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        // XML parsers turn a raw carriage return into a line feed, so it is written as a numeric
        // reference to survive reading.
        case '\r': out += "&#xD;"; break;
        default: out += c;
        }
    }
}

template <class F>
std::string FloatText(F value) {
    // The special values use the XML Schema spellings, which ParseFloat matches exactly; to_chars
    // would write them as nan and inf.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    char buffer[64];
    // Without a precision, to_chars gives the shortest text that reads back as the same value, so
    // 0.1f gives 0.1 rather than a long expansion.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // Only the exponent letter changes: 1e+20 becomes 1E+20.
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

// The element's text, or none for a null value (the element is then left out).
std::optional<std::string> ValueToText(const std::any& value) {
    // any_cast matches the exact stored type and converts nothing, so an enum or a 16-bit integer
    // falls through to the throw below.
    if (const auto* text = std::any_cast<std::string>(&value)) return *text;
    // An empty optional gives no text and drops the element, while an empty string gives an empty
    // element, so the two stay distinct in the document.
    if (const auto* optionalText = std::any_cast<std::optional<std::string>>(&value)) return *optionalText;
    if (const auto* flag = std::any_cast<bool>(&value)) return std::string(*flag ? "true" : "false");
    if (const auto* i32 = std::any_cast<std::int32_t>(&value)) return std::to_string(*i32);
    if (const auto* i64 = std::any_cast<std::int64_t>(&value)) return std::to_string(*i64);
    if (const auto* u32 = std::any_cast<std::uint32_t>(&value)) return std::to_string(*u32);
    if (const auto* f = std::any_cast<float>(&value)) return FloatText(*f);
    if (const auto* d = std::any_cast<double>(&value)) return FloatText(*d);
    throw XmlValueError{};
}

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsXmlSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsXmlSpace(text.back())) text.remove_suffix(1);
    return text;
}

template <class Int>
Int ParseInteger(std::string_view text) {
    text = Trim(text);
    // from_chars refuses a leading plus sign, so it is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    Int value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end test is what refuses
    // 12abc. The error code catches overflow, such as 4294967296 for a 32-bit type.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) throw XmlValueError{};
    return value;
}

template <class F>
F ParseFloat(std::string_view text) {
    text = Trim(text);
    if (text == "INF") return std::numeric_limits<F>::infinity();
    if (text == "-INF") return -std::numeric_limits<F>::infinity();
    if (text == "NaN") return std::numeric_limits<F>::quiet_NaN();
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // from_chars would also read "inf" and "nan", which are not XML numbers.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+'))
            throw XmlValueError{};
    F value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // As for integers, the whole text must be used up, and a value outside the range of F fails.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) throw XmlValueError{};
    return value;
}

// The member's value read from its element, of the same type as the member's current value.
std::any TextToValue(const std::any& current, std::string_view text, bool nil) {
    // Handled before the nil test, because this is the one supported type that can hold a null.
    if (current.type() == typeid(std::optional<std::string>)) {
        return nil ? std::optional<std::string>() : std::optional<std::string>(std::string(text));
    }
    if (nil) throw XmlValueError{};
    // Strings keep their surrounding white space; only flags and numbers are trimmed.
    if (current.type() == typeid(std::string)) return std::string(text);
    if (current.type() == typeid(bool)) {
        const std::string_view t = Trim(text);
        if (t == "true" || t == "1") return true;
        if (t == "false" || t == "0") return false;
        throw XmlValueError{};
    }
    if (current.type() == typeid(std::int32_t)) return ParseInteger<std::int32_t>(text);
    if (current.type() == typeid(std::int64_t)) return ParseInteger<std::int64_t>(text);
    if (current.type() == typeid(std::uint32_t)) return ParseInteger<std::uint32_t>(text);
    if (current.type() == typeid(float)) return ParseFloat<float>(text);
    if (current.type() == typeid(double)) return ParseFloat<double>(text);
    throw XmlValueError{};
}

// A small reader for the documents the writer makes: a declaration, comments, elements with attributes, text with
// the predefined and numeric entities, CDATA sections.
struct Element {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    // All character data directly inside the element, joined across comments and children, with
    // white space kept.
    std::string text;
    std::vector<Element> children;
};

// A recursive descent parser around a single cursor, pos_. Each reading method starts at the
// cursor and leaves it just past what it consumed; a failure is thrown and ends the parse in
// Document, so no method has to restore the cursor. The reader only views the text, which must
// outlive it, but the Element it returns owns its strings.
class XmlReader {
public:
    explicit XmlReader(std::string_view text) : text_(text) {}

    // The root element, or none for a text that is not one well-formed document.
    std::optional<Element> Document() {
        try {
            // Skips a UTF-8 byte order mark.
            if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
            SkipMisc();
            if (Peek("<?xml")) {
                const auto end = text_.find("?>", pos_);
                if (end == std::string_view::npos) return std::nullopt;
                // The declaration is passed over unread, so the encoding it names has no effect on
                // how the bytes are taken.
                pos_ = end + 2;
            }
            SkipMisc();
            Element root = ReadElement(0);
            SkipMisc();
            // Only white space and comments may follow the root; a second root element fails here.
            if (pos_ != text_.size()) return std::nullopt;
            return root;
        } catch (const XmlValueError&) {
            return std::nullopt;
        }
    }

private:
    // The root is depth 0, so 65 nested levels pass and the next one fails. ReadElement recurses,
    // and this bound keeps deep input from exhausting the stack.
    static constexpr int kMaxDepth = 64;

    // substr shortens the piece near the end, so the comparison is just false there. It throws
    // std::out_of_range if pos_ is beyond the size, so the cursor must never pass the end.
    bool Peek(std::string_view what) const { return text_.substr(pos_, what.size()) == what; }
    void Expect(char c) {
        if (pos_ >= text_.size() || text_[pos_] != c) throw XmlValueError{};
        ++pos_;
    }
    void SkipSpace() {
        while (pos_ < text_.size() && IsXmlSpace(text_[pos_])) ++pos_;
    }
    void SkipComment() {
        // The search starts after the four opening characters, so their own dashes cannot count as
        // part of the closing mark.
        const auto end = text_.find("-->", pos_ + 4);
        if (end == std::string_view::npos) throw XmlValueError{};
        pos_ = end + 3;
    }
    void SkipMisc() {
        for (;;) {
            SkipSpace();
            if (!Peek("<!--")) return;
            SkipComment();
        }
    }

    static bool IsNameChar(char c) {
        // Bytes from 0x80 up are accepted unchecked, which lets names contain multi-byte UTF-8
        // characters. The same test serves the first and later characters, so a name may begin
        // with a digit.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' ||
               c == '-' || c == '.' || static_cast<unsigned char>(c) >= 0x80;
    }
    std::string ReadName() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && IsNameChar(text_[pos_])) ++pos_;
        if (pos_ == start) throw XmlValueError{};
        return std::string(text_.substr(start, pos_ - start));
    }

    static void AppendUtf8(std::string& out, std::uint32_t code) {
        // XML has no character for NUL or a code point outside Unicode's scalars.
        if (code == 0 || !Engine::Utf8::IsScalar(code)) throw XmlValueError{};
        Engine::Utf8::Append(out, code);
    }

    void ReadEntity(std::string& out) {
        const auto end = text_.find(';', pos_);
        // Allows up to 11 characters between the ampersand and the semicolon. The highest code
        // point, #x10FFFF or #1114111, needs 8. The limit also stops a stray ampersand from
        // pairing with a distant semicolon.
        if (end == std::string_view::npos || end - pos_ > 12) throw XmlValueError{};
        const std::string_view entity = text_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end + 1;
        if (entity == "lt") out += '<';
        else if (entity == "gt") out += '>';
        else if (entity == "amp") out += '&';
        else if (entity == "quot") out += '"';
        else if (entity == "apos") out += '\'';
        else if (entity.size() > 1 && entity[0] == '#') {
            const bool hex = entity[1] == 'x';
            // from_chars takes no base prefix, so the x is cut off too: #x41 leaves 41 in base 16
            // and #65 leaves 65 in base 10, both the letter A.
            const std::string_view digits = entity.substr(hex ? 2 : 1);
            std::uint32_t code = 0;
            const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size())
                throw XmlValueError{};
            AppendUtf8(out, code);
        } else {
            throw XmlValueError{};
        }
    }

    std::string ReadAttributeValue() {
        if (pos_ >= text_.size() || (text_[pos_] != '"' && text_[pos_] != '\'')) throw XmlValueError{};
        const char quote = text_[pos_++];
        std::string value;
        // Only the quote that opened the value ends it, so the other kind may appear inside.
        while (pos_ < text_.size() && text_[pos_] != quote) {
            // XML forbids a raw less-than sign in an attribute value; it has to come as an entity.
            if (text_[pos_] == '<') throw XmlValueError{};
            if (text_[pos_] == '&') {
                ReadEntity(value);
            } else {
                value += text_[pos_++];
            }
        }
        Expect(quote);
        return value;
    }

    Element ReadElement(int depth) {
        if (depth > kMaxDepth) throw XmlValueError{};
        Expect('<');
        Element element;
        element.name = ReadName();
        for (;;) {
            // Remembered so that the test below can tell whether any white space was skipped
            // before the next attribute.
            const std::size_t before = pos_;
            SkipSpace();
            if (Peek("/>")) {
                pos_ += 2;
                return element;
            }
            if (Peek(">")) {
                ++pos_;
                break;
            }
            if (pos_ == before) throw XmlValueError{}; // attributes are separated by white space
            std::string name = ReadName();
            SkipSpace();
            Expect('=');
            SkipSpace();
            element.attributes.emplace_back(std::move(name), ReadAttributeValue());
        }
        for (;;) {
            // The input ended before the closing tag.
            if (pos_ >= text_.size()) throw XmlValueError{};
            // The closing tag, comment and CDATA tests must precede the plain less-than test,
            // since all of them start with that character.
            if (Peek("</")) {
                pos_ += 2;
                if (ReadName() != element.name) throw XmlValueError{};
                SkipSpace();
                Expect('>');
                return element;
            }
            if (Peek("<!--")) {
                SkipComment();
            } else if (Peek("<![CDATA[")) {
                const auto end = text_.find("]]>", pos_ + 9);
                if (end == std::string_view::npos) throw XmlValueError{};
                // CDATA content is copied as it stands, so an ampersand in it does not start an
                // entity.
                element.text.append(text_.substr(pos_ + 9, end - pos_ - 9));
                pos_ = end + 3;
            } else if (Peek("<")) {
                element.children.push_back(ReadElement(depth + 1));
            } else if (text_[pos_] == '&') {
                ReadEntity(element.text);
            } else {
                element.text += text_[pos_++];
            }
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

bool IsNil(const Element& element) {
    // Namespaces are not resolved, so the attribute counts only under the literal xsi prefix.
    // Write never produces it, as it leaves null members out.
    for (const auto& [name, value] : element.attributes)
        if (name == "xsi:nil" && Trim(value) == "true") return true;
    return false;
}

} // namespace

// Members are written in MembersOf order, two spaces in. An int32 member Count holding 5 becomes
// an element Count around the text 5, on its own line.
std::string SerializeUtils::Write(const Engine::TypeInfo& type, void* instance) {
    const std::string name(type.Name());
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<" + name +
                      " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                      " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"";
    // Collected apart from the root's opening tag, which can only be finished once it is known
    // whether there is any content.
    std::string body;
    try {
        for (const Member& member : MembersOf(type, instance)) {
            const std::optional<std::string> text = ValueToText(member.info->get(member.instance));
            if (!text) continue;
            body += "\n  <" + member.info->name;
            // An empty string still gets an element, in the short form, which Read takes back as
            // an empty text.
            if (text->empty()) {
                body += " />";
            } else {
                body += '>';
                AppendEscaped(body, *text);
                body += "</" + member.info->name + '>';
            }
        }
    } catch (const XmlValueError&) {
        // XmlValueError is private to this source, so callers get a standard exception that names
        // the type.
        throw std::invalid_argument("a member of " + type.FullName() + " has a type XML cannot hold");
    }
    // Reached when the type has no usable members or all of them are null.
    if (body.empty()) return xml + " />";
    return xml + '>' + body + "\n</" + name + '>';
}

// All or nothing: any failure gives null, never a partly filled object. Members without an element
// keep the values CreateInstance gave them, and elements that match no member are ignored.
std::shared_ptr<void> SerializeUtils::Read(const Engine::TypeInfo& type, std::string_view xml) {
    std::optional<Element> root = XmlReader(xml).Document();
    // The root must carry exactly the type's name; a namespace prefix would make it differ.
    if (!root || root->name != type.Name()) return nullptr;
    std::shared_ptr<void> instance = type.CreateInstance();
    if (!instance) return nullptr;
    try {
        const std::vector<Member> members = MembersOf(type, instance.get());
        for (const Element& child : root->children) {
            for (const Member& member : members) {
                if (member.info->name != child.name) continue;
                // Supported values are plain text, so nested elements are an error here, though an
                // element that matches no member may contain anything.
                if (!child.children.empty()) return nullptr;
                // The current value is fetched only for its type, which selects the parser. If an
                // element is repeated, each one is set in turn and the last wins.
                member.info->set(member.instance,
                                 TextToValue(member.info->get(member.instance), child.text, IsNil(child)));
                break;
            }
        }
    } catch (const XmlValueError&) {
        return nullptr;
    } catch (const std::exception&) {
        // A setter that refuses the value: reading fails as a whole.
        return nullptr;
    }
    return instance;
}

} // namespace Vorbex::Tools::Class
