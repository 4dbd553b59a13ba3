#pragma once
// A file the workbench writes all at once (a script, the settings) goes through the file saver
// (hex/FileSaver.h) as a text editor saves: a symbolic link at the name is followed, a file the
// user protected from writing is left alone, and the new file replaces the name the way a
// rename does, whatever other names the old one had.
#include <QByteArray>
#include <QString>

namespace bytrelle {

// Throws std::runtime_error "Cannot write "PATH": REASON"; the file is then as it was.
void WriteWholeFile(const QString& path, const QByteArray& bytes);

} // namespace bytrelle
