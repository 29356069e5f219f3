/*
 * Checks how a stored event value turns into the type a handler asks for, mostly through tables: a
 * row holds a value and either the expected result or the kind of error, and Check asks To for the
 * type and compares. A conversion ends in one of three ways: a converted value, a default such as
 * 0 or null where the value has nothing to offer, or an exception. The last test covers the
 * copying step before a handler gets an object.
 */
#include "foundation/events/EventValue.h"

#include "foundation/errors/FormatError.h"
#include "foundation/errors/InvalidCastError.h"
#include "foundation/errors/OverflowError.h"
#include "foundation/events/ICloneable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace FoundationTests {
namespace {

using Vorbex::Services::DevTools::Event::EventValue;

struct Model {
    virtual ~Model() = default;
    int id = 1;
};
struct Product : Model {};
struct Unrelated {
    virtual ~Unrelated() = default;
};
struct Second {
    virtual ~Second() = default;
    int y = 2;
};
// Second comes after Model among the bases, so a pointer to the Second part normally has another
// address than the object itself.
struct Both : Model, Second {};
struct Plain {
    int value = 0;
    bool operator==(const Plain&) const = default;
};
enum class Currency { Soft = 1, Premium = 2 };

enum class Failure { None, Format, Overflow, Cast };

template <class T>
struct Row {
    const char* name;
    EventValue value;
    // Not compared when failure names an error, so such rows put any filler value here.
    T expected{};
    Failure failure = Failure::None;
};

template <class T>
void Check(const std::vector<Row<T>>& rows) {
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        switch (row.failure) {
        case Failure::None: EXPECT_EQ(row.value.template To<T>(), row.expected); break;
        case Failure::Format: EXPECT_THROW(row.value.template To<T>(), FormatError); break;
        case Failure::Overflow: EXPECT_THROW(row.value.template To<T>(), OverflowError); break;
        case Failure::Cast: EXPECT_THROW(row.value.template To<T>(), InvalidCastError); break;
        }
    }
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(EventValueTest, ToIntegers) {
    // Doubles are rounded, but text must already be a whole number: 2.5 gives 2 while "7.5" is a
    // format error. Spaces around the digits are accepted. Objects and other value types give 0
    // instead of an error.
    Check<std::int32_t>({
        {"nothing", EventValue(), 0},
        {"flag", true, 1},
        {"integer", 42, 42},
        {"too large", std::int64_t{1} << 40, 0, Failure::Overflow},
        {"double rounds half to even", 2.5, 2},
        {"double rounds half to even up", 3.5, 4},
        {"negative half", -2.5, -2},
        {"double out of range", 1e10, 0, Failure::Overflow},
        {"NaN", kNaN, 0, Failure::Overflow},
        {"text", " 7 ", 7},
        {"signed text", "-12", -12},
        {"text with a fraction", "7.5", 0, Failure::Format},
        {"words", "seven", 0, Failure::Format},
        {"empty text", "", 0, Failure::Format},
        {"text out of range", "99999999999", 0, Failure::Overflow},
        {"object", std::make_shared<Model>(), 0},
        {"other value", Plain{3}, 0},
    });
    Check<std::uint8_t>({{"negative", -1, 0, Failure::Overflow}, {"fits", 255, 255}, {"text", "-0", 0}});
    // The lowest value has no positive counterpart in 64 bits, so a parser that reads the digits
    // first and negates afterwards must allow for it.
    Check<std::int64_t>({{"lowest text", "-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
                         {"past the lowest", "-9223372036854775809", 0, Failure::Overflow}});
}

TEST(EventValueTest, ToFloatingPointAndFlags) {
    Check<double>({
        {"nothing", EventValue(), 0.0},
        {"flag", true, 1.0},
        {"integer", 3, 3.0},
        {"text", "2.5", 2.5},
        {"text with exponent", "1e3", 1000.0},
        {"words", "x", 0.0, Failure::Format},
        {"object", std::make_shared<Model>(), 0.0},
    });
    // Numbers are true unless zero, but text must read true or false in some casing, so "yes" is
    // an error and not false.
    Check<bool>({
        {"nothing", EventValue(), false},
        {"zero", 0, false},
        {"two", 2, true},
        {"zero double", 0.0, false},
        {"text any case", " true ", true},
        {"text False", "False", false},
        {"other words", "yes", false, Failure::Format},
        {"object", std::make_shared<Model>(), false},
    });
}

TEST(EventValueTest, ToTexts) {
    Check<std::string>({
        {"nothing", EventValue(), ""},
        {"flag", true, "True"},
        {"integer", 42, "42"},
        {"double", 0.1, "0.1"},
        {"large double", 1e20, "1E+20"},
        {"text", "abc", "abc"},
        {"object", std::make_shared<Model>(), ""},
        {"other value", Plain{1}, ""},
    });
    // Asking for an optional text keeps apart what the plain text form merges: no value and an
    // object give nullopt here but an empty text above.
    Check<std::optional<std::string>>({
        {"nothing", EventValue(), std::nullopt},
        {"null text", std::optional<std::string>(), std::nullopt},
        {"integer", 5, "5"},
        {"object", std::make_shared<Model>(), std::nullopt},
    });
}

TEST(EventValueTest, ToClassValues) {
    auto product = std::make_shared<Product>();
    const std::shared_ptr<Model> asModel = product;
    EXPECT_EQ(EventValue(product).To<std::shared_ptr<Product>>(), product);
    EXPECT_EQ(EventValue(product).To<std::shared_ptr<Model>>(), asModel);            // to a base class
    EXPECT_EQ(EventValue(asModel).To<std::shared_ptr<Product>>(), product);          // to the object's own class
    EXPECT_EQ(EventValue(asModel).To<std::shared_ptr<const Model>>(), asModel);
    EXPECT_EQ(EventValue(product).To<std::shared_ptr<Unrelated>>(), nullptr);        // another class: none
    EXPECT_EQ(EventValue().To<std::shared_ptr<Model>>(), nullptr);
    EXPECT_EQ(EventValue(Plain{}).To<std::shared_ptr<Model>>(), nullptr);
    // An object of another class gives null, but a number, text or flag asked for as an object is
    // an error.
    EXPECT_THROW(EventValue(5).To<std::shared_ptr<Model>>(), InvalidCastError);
    EXPECT_THROW(EventValue("x").To<std::shared_ptr<Model>>(), InvalidCastError);
    EXPECT_THROW(EventValue(true).To<std::shared_ptr<Model>>(), InvalidCastError);

    // A base that does not sit at the start of the object, asked for twice (the second answer is remembered).
    for (int i = 0; i < 2; ++i) {
        auto both = std::make_shared<Both>();
        const std::shared_ptr<Second> second = both;
        EXPECT_EQ(EventValue(both).To<std::shared_ptr<Second>>(), second);
        // Reading y through the result shows that the pointer was moved to the Second part; the
        // unmoved address would lead to Model's data.
        EXPECT_EQ(EventValue(both).To<std::shared_ptr<Second>>()->y, 2);
        // A Model has no Second part, so the answer remembered for Both must not be reused for it.
        EXPECT_EQ(EventValue(std::make_shared<Model>()).To<std::shared_ptr<Second>>(), nullptr);
    }
}

TEST(EventValueTest, ToOtherValueTypes) {
    Check<Plain>({
        {"exact", Plain{4}, Plain{4}},
        {"nothing", EventValue(), Plain{}},
        {"object", std::make_shared<Model>(), Plain{}},
        {"integer", 5, Plain{}, Failure::Cast},
        {"text", "5", Plain{}, Failure::Cast},
    });
    // The number 2 equals Premium's value and is still refused: integers do not turn into enum
    // values.
    Check<Currency>({{"exact", Currency::Premium, Currency::Premium}, {"integer", 2, {}, Failure::Cast}});
}

struct Cloneable : ICloneable {
    explicit Cloneable(int v) : value(v) {}
    std::shared_ptr<ICloneable> Clone() const override { return std::make_shared<Cloneable>(value); }
    int value;
};

TEST(EventValueTest, OnlyCloneableObjectsAreCopiedForAHandler) {
    auto cloneable = std::make_shared<Cloneable>(7);
    const auto prepared = EventValue(cloneable).PreparedForHandler().To<std::shared_ptr<Cloneable>>();
    ASSERT_NE(prepared, nullptr);
    EXPECT_NE(prepared, cloneable);
    EXPECT_EQ(prepared->value, 7);

    auto model = std::make_shared<Model>();
    // A Model has no Clone, so the handler gets the very object that was stored.
    EXPECT_EQ(EventValue(model).PreparedForHandler().To<std::shared_ptr<Model>>(), model);
}

} // namespace
} // namespace FoundationTests
