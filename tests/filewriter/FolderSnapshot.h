#pragma once
// Everything under a folder, to tell what a write changed: every node by its relative
// name in bytes, a folder as "D", a link as "L" and its text (never followed), a file
// as its size and a hash of its content.

#include <QString>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

namespace file_writer_test {

inline std::string readAll(const std::string& path)
{
    std::string bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return bytes;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, std::size_t(n));
    ::close(fd);
    return bytes;
}

// A file's content in a line that a failure can print: its size and a hash.
inline std::string digest(const std::string& content)
{
    return "F" + std::to_string(content.size()) + ":" + std::to_string(std::hash<std::string>{}(content));
}

using Snapshot = std::map<std::string, std::string>;

// The nodes under root + relative into `nodes`; the error log at the top is left out.
inline void snap(const std::string& root, const std::string& relative, Snapshot& nodes)
{
    DIR* folder = ::opendir((root + relative).c_str());
    if (!folder)
        return;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || (relative.empty() && name == "OrvaneERR.log"))
            continue;
        const std::string node = relative + name;
        struct stat st {};
        ::lstat((root + node).c_str(), &st);
        if (S_ISLNK(st.st_mode)) {
            std::string text(std::size_t(st.st_size) + 1, '\0');
            text.resize(std::size_t(std::max<ssize_t>(0, ::readlink((root + node).c_str(), text.data(), text.size()))));
            nodes[node] = "L" + text;
        } else if (S_ISDIR(st.st_mode)) {
            nodes[node] = "D";
            snap(root, node + "/", nodes);
        } else {
            nodes[node] = digest(readAll(root + node));
        }
    }
    ::closedir(folder);
}

inline Snapshot snapshot(const QString& root)
{
    Snapshot nodes;
    snap(root.toStdString() + "/", "", nodes);
    return nodes;
}

} // namespace file_writer_test
