/*
 * Builds a declaration from name, count and type; a count given as text is converted by
 * DecimalLiteralValue, then takes the same path.
 */
#include "model/DsTypeDef.h"

#include "model/IntegerLiterals.h"

namespace bytrelle {

TDsTypeDef::TDsTypeDef(std::string name, std::int32_t count, std::string typeName)
    : Name(std::move(name)), TypeName(std::move(typeName)), Count(count) {}

TDsTypeDef::TDsTypeDef(std::string name, std::string_view countText, std::string typeName)
    : TDsTypeDef(std::move(name), DecimalLiteralValue(countText), std::move(typeName)) {}

} // namespace bytrelle
