#pragma once
// The hex view's status line: where the cursor is (in the offset format of the document), the
// byte under it, the selection's ends and length, and whether typing inserts or overwrites.
#include <QString>

namespace bytrelle {

class HexView;

QString HexStatusText(const HexView& view);

} // namespace bytrelle
