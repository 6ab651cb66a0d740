#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The version resource of a Windows executable, from which the application takes its name,
// package name, version and build number.
class VersionBlock {
public:
    // What the application reads: ProductName, InternalName, and ProductVersion split at its
    // first "+" into the version name and the build number; each empty when absent.
    struct Identity {
        std::string name;
        std::string packageName;
        std::string version;
        std::string buildNumber;

        friend bool operator==(const Identity &, const Identity &) = default;
    };

    [[nodiscard]] static Identity identityFrom(std::string_view productName,
                                               std::string_view internalName,
                                               std::string_view productVersion);

#ifdef _WIN32
    struct Fixed {
        std::uint16_t fileVersion[4] = {};
        std::uint16_t productVersion[4] = {};
        std::uint32_t fileFlags = 0;
        std::uint32_t fileOs = 0;
        std::uint32_t fileType = 0;
    };

    // The block of the file at path (UTF-16); nothing when it has none or cannot be read.
    [[nodiscard]] static std::optional<VersionBlock> load(const std::wstring &path);
    // The block of the running process's executable.
    [[nodiscard]] static std::optional<VersionBlock> loadOwnExecutable();

    [[nodiscard]] std::optional<Fixed> fixed() const;
    // The first language and code page of the block's translation table.
    [[nodiscard]] std::uint16_t language() const
    {
        return m_language;
    }
    [[nodiscard]] std::uint16_t codePage() const
    {
        return m_codePage;
    }
    // A value of the string table of that translation, as UTF-8; nothing when absent.
    [[nodiscard]] std::optional<std::string> string(std::wstring_view key) const;
    [[nodiscard]] Identity identity() const;

private:
    std::vector<unsigned char> m_data;
    std::uint16_t m_language = 0x0409;
    std::uint16_t m_codePage = 1252;
#endif
};
