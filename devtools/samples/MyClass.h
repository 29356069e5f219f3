#pragma once

#include "backend/save/DataSaveCodec.h"

#include <string>
#include <tuple>

// The saved-data sample's record, saved as {"test", "boolTest", "_boolTest"}.
class MyClass {
public:
    MyClass() = default;
    MyClass(bool boolTest, std::string test) : test(std::move(test)), boolTest(boolTest), _boolTest(boolTest) {}

    // The record has no text of its own: printed, it shows its class name.
    std::string ToString() const { return "MyClass"; }

    static constexpr auto DataSaveFields() {
        using Vorbex::Services::CustomUserData::DataSaveField;
        return std::make_tuple(DataSaveField<MyClass, std::string>{"test", &MyClass::test},
                               DataSaveField<MyClass, bool>{"boolTest", &MyClass::boolTest},
                               DataSaveField<MyClass, bool>{"_boolTest", &MyClass::_boolTest});
    }

    std::string test;
    bool boolTest = false;
    bool _boolTest = false;
};
