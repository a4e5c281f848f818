// CITextFields.h - the one operation a value type needs of a holder of named text fields: refill it.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tav {

/// Lets a value type (a time split into its date words) hand out named texts without knowing the map
/// that holds them, so that the value type stays below the key=value container.
class CITextFields {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    virtual ~CITextFields() = default;

    /// Replaces every field with the given ones, in their order.
    virtual void replaceFields(const Fields& fields) = 0;
};

} // namespace tav
