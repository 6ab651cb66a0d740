#include "platform/AppPackageInfo.h"

#ifdef _WIN32
#include "platform/win32/VersionBlock.h"
#endif

AppPackageInfo AppPackageInfo::fromBuild()
{
    return {QStringLiteral(QUILLO_APP_NAME), QStringLiteral(QUILLO_APP_NAME),
            QStringLiteral(QUILLO_VERSION), QStringLiteral(QUILLO_BUILD_NUMBER)};
}

AppPackageInfo AppPackageInfo::current()
{
#ifdef _WIN32
    // quillo.exe always carries a block; a program without one (a test) uses the build's values.
    if (const auto block = VersionBlock::loadOwnExecutable()) {
        const VersionBlock::Identity id = block->identity();
        return {QString::fromStdString(id.name), QString::fromStdString(id.packageName),
                QString::fromStdString(id.version), QString::fromStdString(id.buildNumber)};
    }
#endif
    return fromBuild();
}
