#pragma once

#include <vector>

namespace engine::nrbf {

// A model field that the platform holds as a plain array (T[]) rather than a generic list: std::vector
// fields are lists, Array fields are arrays. It is a std::vector in every other respect.
template <class T>
class Array : public std::vector<T> {
public:
    using std::vector<T>::vector;
    Array() = default;
    Array(std::vector<T> items) : std::vector<T>(std::move(items)) {}
};

} // namespace engine::nrbf
