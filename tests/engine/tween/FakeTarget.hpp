/*
 * Serves named numbers from a map through the PropertyTarget interface, refusing unknown names
 * with false, so that tween tests need no real display object.
 */
#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/display/PropertyTarget.hpp"

// A tweenable object with a fixed set of numeric properties, standing in for a
// display object.
class FakeTarget : public engine::PropertyTarget {
public:
    FakeTarget() = default;
    // Replaces the four default properties instead of adding to them.
    FakeTarget(std::initializer_list<std::pair<const std::string, double>> values) : values_(values) {}

    bool getNumber(std::string_view name, double& out) const override {
        auto it = values_.find(name);
        if (it == values_.end()) return false;
        out = it->second;
        return true;
    }
    bool setNumber(std::string_view name, double value) override {
        auto it = values_.find(name);
        if (it == values_.end()) return false;
        it->second = value;
        ++sets;
        return true;
    }
    // The name must already be in the map; there is no fallback value.
    double operator[](std::string_view name) const { return values_.find(name)->second; }
    // Can add a new name, unlike setNumber, and does not count in sets.
    void put(const std::string& name, double v) { values_[name] = v; }

    int sets = 0;

private:
    // The transparent std::less<> lets find() take a string_view without building a std::string.
    std::map<std::string, double, std::less<>> values_{{"x", 0}, {"y", 0}, {"alpha", 1}, {"scaleX", 1}};
};
