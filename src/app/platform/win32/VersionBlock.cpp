/*
 * Loads a file's version resource into a buffer that the block owns and answers queries from it.
 * Loading also picks the first translation, which later selects the string table to search. The
 * application's identity is built from three of those strings; splitting the product version needs
 * no Windows calls and also builds elsewhere.
 */
#include "platform/win32/VersionBlock.h"

#ifdef _WIN32
#include <windows.h>

#include <cwchar>
#endif

VersionBlock::Identity VersionBlock::identityFrom(std::string_view productName,
                                                  std::string_view internalName,
                                                  std::string_view productVersion)
{
    Identity identity{std::string(productName), std::string(internalName), {}, {}};
    // "1.4.2+37" gives version "1.4.2" and build number "37". Without a plus, substr takes the
    // whole text and the build number stays empty; "1.0+2+3" gives the build number "2+3".
    const auto plus = productVersion.find('+');
    identity.version = std::string(productVersion.substr(0, plus));
    if (plus != std::string_view::npos)
        identity.buildNumber = std::string(productVersion.substr(plus + 1));
    return identity;
}

#ifdef _WIN32
namespace {
std::string toUtf8(std::wstring_view text)
{
    // WideCharToMultiByte fails on a length of 0, so empty text is answered here.
    if (text.empty())
        return {};
    // The first call only measures. As the length is passed explicitly, no terminating zero is
    // counted or written.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(size_t(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), size, nullptr,
                            nullptr);
    return out;
}
} // namespace

std::optional<VersionBlock> VersionBlock::load(const std::wstring &path)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0)
        return std::nullopt;
    VersionBlock block;
    block.m_data.resize(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, block.m_data.data()))
        return std::nullopt;

    struct Translation {
        WORD language;
        WORD codePage;
    };
    Translation *translations = nullptr;
    UINT length = 0;
    // The pointer leads into m_data, so the two numbers are copied out. Without a table the
    // defaults 0x0409 and 1252 remain.
    if (VerQueryValueW(block.m_data.data(), L"\\VarFileInfo\\Translation",
                       reinterpret_cast<void **>(&translations), &length) &&
        length >= sizeof(Translation)) {
        block.m_language = translations[0].language;
        block.m_codePage = translations[0].codePage;
    }
    return block;
}

std::optional<VersionBlock> VersionBlock::loadOwnExecutable()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (n == 0)
            return std::nullopt;
        // A path that does not fit is cut and n equals the buffer size, so only a smaller n is a
        // complete path. Otherwise the buffer doubles, from 260 to 520 and so on.
        if (n < path.size()) {
            path.resize(n);
            return load(path);
        }
        path.resize(path.size() * 2);
    }
}

std::optional<VersionBlock::Fixed> VersionBlock::fixed() const
{
    VS_FIXEDFILEINFO *info = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(m_data.data(), L"\\", reinterpret_cast<void **>(&info), &length) ||
        length < sizeof(VS_FIXEDFILEINFO) || info->dwSignature != 0xFEEF04BD)
        return std::nullopt;
    Fixed fixed;
    // Each 32-bit half holds two parts, the higher one first: 0x00010004 gives 1 and 4.
    fixed.fileVersion[0] = HIWORD(info->dwFileVersionMS);
    fixed.fileVersion[1] = LOWORD(info->dwFileVersionMS);
    fixed.fileVersion[2] = HIWORD(info->dwFileVersionLS);
    fixed.fileVersion[3] = LOWORD(info->dwFileVersionLS);
    fixed.productVersion[0] = HIWORD(info->dwProductVersionMS);
    fixed.productVersion[1] = LOWORD(info->dwProductVersionMS);
    fixed.productVersion[2] = HIWORD(info->dwProductVersionLS);
    fixed.productVersion[3] = LOWORD(info->dwProductVersionLS);
    // The mask tells which flag bits are valid; the others are dropped.
    fixed.fileFlags = info->dwFileFlags & info->dwFileFlagsMask;
    fixed.fileOs = info->dwFileOS;
    fixed.fileType = info->dwFileType;
    return fixed;
}

std::optional<std::string> VersionBlock::string(std::wstring_view key) const
{
    // Language 0x0409 and code page 1252 (0x04e4) give "\StringFileInfo\040904e4\", 25 characters,
    // which fits with its zero.
    wchar_t prefix[40];
    std::swprintf(prefix, 40, L"\\StringFileInfo\\%04x%04x\\", unsigned(m_language),
                  unsigned(m_codePage));
    const std::wstring query = prefix + std::wstring(key);
    wchar_t *value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(m_data.data(), query.c_str(), reinterpret_cast<void **>(&value), &length) ||
        !value)
        return std::nullopt;
    // length counts the terminating zero when there is one.
    std::wstring_view text(value, length);
    while (!text.empty() && text.back() == L'\0')
        text.remove_suffix(1);
    return toUtf8(text);
}

VersionBlock::Identity VersionBlock::identity() const
{
    return identityFrom(string(L"ProductName").value_or(std::string()),
                        string(L"InternalName").value_or(std::string()),
                        string(L"ProductVersion").value_or(std::string()));
}
#endif
