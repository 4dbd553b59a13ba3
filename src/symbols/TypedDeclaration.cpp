/*
 * Fills in a typed declaration; a count given as text goes through DecimalLiteralValue first, so a
 * bad count throws before any member is built.
 */
#include "symbols/TypedDeclaration.h"

#include "symbols/IntegerLiterals.h"

namespace bytrelle {

TypedDeclaration::TypedDeclaration(std::string name, std::int32_t count, std::string typeName)
    : Name(std::move(name)), TypeName(std::move(typeName)), Count(count) {}

TypedDeclaration::TypedDeclaration(std::string name, std::string_view countText,
                                   std::string typeName)
    : TypedDeclaration(std::move(name), DecimalLiteralValue(countText), std::move(typeName)) {}

} // namespace bytrelle
