/*
 * Reads JSON into two trees of one shape, the values and the source texts of their numbers, and
 * writes them back with those texts. parse() first scans the input for number tokens and swaps the
 * ones too large for a double for 0. The parser then drives Builder, which takes one token for
 * each number event, so scanner and parser must meet the same numbers in the same order. write()
 * walks both trees in step and prefers a number's text to its value.
 */
#include "core/json_text.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

namespace pimbrel::json_text {

namespace {

// One number of the document as written. `overflow` is +1 or -1 for a
// number beyond a double's range, 0 otherwise.
struct NumberToken
{
    // A view into the text given to parse(); with_finite_numbers also uses its address to find
    // what lies between two tokens.
    std::string_view text;
    int overflow = 0;
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The length of the run of characters that can make up a number.
size_t number_run(std::string_view text, size_t at)
{
    size_t end = at;
    while (end < text.size()
           && (is_digit(text[end]) || text[end] == '-' || text[end] == '+' || text[end] == '.' || text[end] == 'e'
               || text[end] == 'E'))
        ++end;
    return end - at;
}

// A JSON number and nothing else: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool is_json_number(std::string_view t)
{
    size_t i = 0;
    const auto digits = [&] {
        const size_t start = i;
        while (i < t.size() && is_digit(t[i]))
            ++i;
        return i - start;
    };
    if (i < t.size() && t[i] == '-')
        ++i;
    // A leading zero ends the whole part, so "01" stops after the 0 and fails the length test at
    // the end.
    if (i < t.size() && t[i] == '0')
        ++i;
    else if (digits() == 0)
        return false;
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (digits() == 0)
            return false;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == t.size();
}

// The numbers of a document in the order the parser meets them. Exact for
// valid JSON, which is all that matters: anything else fails to parse.
std::vector<NumberToken> scan_numbers(std::string_view text)
{
    std::vector<NumberToken> numbers;
    bool in_string = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            // Skips the escaped character, so that \" does not end the string and let digits after
            // it pass for numbers.
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '-' || is_digit(c)) {
            const std::string_view run = text.substr(i, number_run(text, i));
            // Only a well-formed number may count as overflowing. A run such as "1e999.5" starts
            // with one, and replacing it with 0 would turn bad JSON into good; with 0 here it
            // stays in the text and the parser refuses it.
            numbers.push_back({run, is_json_number(run) ? overflow_sign(run) : 0});
            // The loop's own step adds the last one.
            i += run.size() - 1;
        }
    }
    return numbers;
}

// Builds the value and its twin of number texts side by side, so that both
// take every duplicate key and nesting the same way.
class Builder
{
public:
    // Keeps a reference to `numbers`, which must outlive the builder.
    Builder(const std::vector<NumberToken>& numbers, int max_depth) : numbers_(numbers), max_depth_(max_depth) {}

    Document take() { return {std::move(root_.value), std::move(root_.number_texts)}; }

    bool null() { return add(nullptr, nullptr); }
    bool boolean(bool v) { return add(v, nullptr); }
    bool number_integer(Value::number_integer_t v) { return number(v); }
    bool number_unsigned(Value::number_unsigned_t v) { return number(v); }
    bool number_float(Value::number_float_t v, const Value::string_t&) { return number(v); }
    bool string(Value::string_t& v) { return add(std::move(v), nullptr); }
    bool binary(Value::binary_t&) { return false; }
    bool start_object(std::size_t) { return open(Value::object()); }
    bool key(Value::string_t& k)
    {
        key_ = std::move(k);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Value::array()); }
    bool end_array() { return close(); }
    // Returning false makes sax_parse fail without throwing, so malformed text ends as an empty
    // result of parse().
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    // A place in the value tree and the same place in its twin. The pointers in `open_` stay valid
    // because only the innermost open container grows; its parent gets no new element, and so
    // cannot move it, until it is closed.
    struct Slot
    {
        Value* value;
        Value* number_texts;
    };

    template <typename N>
    bool number(N v)
    {
        // More number events than tokens would mean the two have lost step, so the parse is given
        // up.
        if (next_number_ == numbers_.size())
            return false;
        const NumberToken& token = numbers_[next_number_++];
        Value text = std::string(token.text);
        // The parser saw the 0 put in for this number, so `v` is ignored and the signed infinity
        // stored instead.
        if (token.overflow != 0)
            return add(token.overflow * std::numeric_limits<double>::infinity(), std::move(text));
        return add(v, std::move(text));
    }

    bool open(Value empty)
    {
        // With a `max_depth` of 2, [[1]] is read but [[[1]]] is refused at its third bracket. A
        // bare number or string has no depth and passes even at 0.
        if (static_cast<int>(open_.size()) >= max_depth_)
            return false;
        Value empty_twin = empty;
        if (!add(std::move(empty), std::move(empty_twin)))
            return false;
        // add() has just left in `last_` where the new container landed, in both trees.
        open_.push_back(last_);
        return true;
    }

    bool close()
    {
        open_.pop_back();
        return true;
    }

    bool add(Value v, Value text)
    {
        if (open_.empty()) {
            root_.value = std::move(v);
            root_.number_texts = std::move(text);
            last_ = {&root_.value, &root_.number_texts};
            return true;
        }
        const Slot parent = open_.back();
        if (parent.value->is_array()) {
            parent.value->push_back(std::move(v));
            parent.number_texts->push_back(std::move(text));
            last_ = {&parent.value->back(), &parent.number_texts->back()};
        } else {
            // A duplicate key finds its existing slot, so the last value wins in the first one's
            // position: {"a": 1, "a": 2.50} keeps one "a" with value 2.5 and text "2.50".
            Value& slot = (*parent.value)[key_];
            Value& text_slot = (*parent.number_texts)[key_];
            slot = std::move(v);
            text_slot = std::move(text);
            last_ = {&slot, &text_slot};
        }
        return true;
    }

    const std::vector<NumberToken>& numbers_;
    const int max_depth_;
    size_t next_number_ = 0;
    Document root_;
    std::vector<Slot> open_;
    Slot last_{nullptr, nullptr};
    Value::string_t key_;
};

// A JSON text in place of each number too large for a double, which the
// parser would refuse; the builder puts the infinity back.
std::string with_finite_numbers(std::string_view text, const std::vector<NumberToken>& numbers)
{
    std::string out;
    out.reserve(text.size());
    const char* copied = text.data();
    for (const NumberToken& n : numbers) {
        if (n.overflow == 0)
            continue;
        // Copies what lies between the last replaced number and this one, then a 0 for the whole
        // token, sign included: [-1e999, 2] becomes [0, 2]. The count of numbers stays the same,
        // so the tokens still match the parser's events.
        out.append(copied, n.text.data());
        out += '0';
        copied = n.text.data() + n.text.size();
    }
    out.append(copied, text.data() + text.size());
    return out;
}

std::string dump_leaf(const Value& leaf)
{
    return leaf.dump(-1, ' ', /*ensure_ascii=*/false, Value::error_handler_t::replace);
}

} // namespace

std::optional<Document> parse(std::string_view text, int max_depth)
{
    const std::vector<NumberToken> numbers = scan_numbers(text);
    const bool any_overflow =
        std::any_of(numbers.begin(), numbers.end(), [](const NumberToken& n) { return n.overflow != 0; });
    const std::string patched = any_overflow ? with_finite_numbers(text, numbers) : std::string();
    // Only a view, so `patched` has to live until the parse is over.
    const std::string_view input = any_overflow ? std::string_view(patched) : text;

    Builder builder(numbers, max_depth);
    if (!Value::sax_parse(input.begin(), input.end(), &builder, nlohmann::json::input_format_t::json, /*strict=*/true,
                          /*ignore_comments=*/false))
        return std::nullopt;
    return builder.take();
}

int overflow_sign(std::string_view t)
{
    const bool negative = !t.empty() && t.front() == '-';
    const std::string_view magnitude = negative ? t.substr(1) : t;
    double ignored = 0;
    const auto [end, ec] = std::from_chars(magnitude.data(), magnitude.data() + magnitude.size(), ignored);
    if (ec != std::errc::result_out_of_range)
        return 0;
    // Out of range either way; the decimal order of the first significant
    // digit tells too large from too small.
    const size_t exponent_at = std::min(magnitude.find_first_of("eE"), magnitude.size());
    const std::string_view mantissa = magnitude.substr(0, exponent_at);
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    const size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos)
        return 0;
    // The power of ten of the first significant digit: 2 for "123.4", -3 for "0.005". With the
    // exponent added, "0.001e400" comes to 397, too large, while "1e-400" comes to -400, too
    // small.
    long long order =
        first < point ? static_cast<long long>(point - first - 1) : -static_cast<long long>(first - point);
    if (exponent_at < magnitude.size()) {
        size_t i = exponent_at + 1;
        const bool exponent_negative = i < magnitude.size() && magnitude[i] == '-';
        if (i < magnitude.size() && (magnitude[i] == '+' || magnitude[i] == '-'))
            ++i;
        // Keeps a long run of exponent digits from overflowing the sum, yet is far too big for a
        // mantissa of any ordinary length to cancel out.
        constexpr long long EXPONENT_CAP = 1'000'000'000'000LL;
        long long exponent = 0;
        for (; i < magnitude.size() && is_digit(magnitude[i]); ++i)
            exponent = std::min(exponent * 10 + (magnitude[i] - '0'), EXPONENT_CAP);
        order += exponent_negative ? -exponent : exponent;
    }
    if (order < 0)
        return 0;
    return negative ? -1 : 1;
}

void write(std::string& out, const Value& value, const Value& number_texts, int indent, int level)
{
    static const Value no_texts;
    const bool is_object = value.is_object();
    if (!is_object && !value.is_array()) {
        // The text comes first also because dump would write an infinity as null, losing a number
        // beyond a double's range.
        if (value.is_number() && number_texts.is_string())
            out += number_texts.get_ref<const std::string&>();
        else
            out += dump_leaf(value);
        return;
    }
    const char* const brackets = is_object ? "{}" : "[]";
    out += brackets[0];
    if (value.empty()) {
        out += brackets[1];
        return;
    }
    // The twin has the same shape unless the value was made by code.
    const bool twin = number_texts.type() == value.type() && number_texts.size() == value.size();
    // Members are paired by position, not by key, so both trees must hold their keys in the same
    // order. Without a twin this iterator is a mere placeholder, neither read nor advanced.
    auto text_it = twin ? number_texts.begin() : no_texts.begin();
    const std::string inner(static_cast<size_t>(indent) * static_cast<size_t>(level + 1), ' ');
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        out += first ? "\n" : ",\n";
        first = false;
        out += inner;
        if (is_object) {
            out += dump_leaf(Value(it.key()));
            out += ": ";
        }
        // Once the shapes differ, everything below gets the null twin, and its numbers are written
        // in their own form.
        write(out, *it, twin ? *text_it : no_texts, indent, level + 1);
        if (twin)
            ++text_it;
    }
    out += '\n';
    // The closing bracket lines up with the line that opened it: at indent 2 and level 1, the
    // members have 4 blanks and the bracket 2.
    out.append(static_cast<size_t>(indent) * static_cast<size_t>(level), ' ');
    out += brackets[1];
}

} // namespace pimbrel::json_text
