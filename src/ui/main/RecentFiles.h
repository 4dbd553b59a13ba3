#pragma once
// The recently used script files: at most 10, most recent first, kept in the user's settings
// (organisation "Corvane", application "Bytrelle", key "MRUList").
#include <QStringList>

namespace bytrelle {

class RecentFiles {
public:
    static constexpr int kMaxEntries = 10;

    QStringList Entries() const;
    // The name becomes the most recent entry (an earlier copy of it is dropped).
    void Add(const QString& fileName);
    // The caption of entry i: "&%d: %s" with i and the full path.
    static QString Caption(int index, const QString& fileName);
};

} // namespace bytrelle
