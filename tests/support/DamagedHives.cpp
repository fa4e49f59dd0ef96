#include "tests/support/DamagedHives.h"

#include <filesystem>
#include <string>

namespace quillory::testing {

namespace {

namespace fs = std::filesystem;

const std::string kHeader = "REGEDIT4\r\n\r\n";
const std::string kDirectory = "[HKEY_CURRENT_USER\\Software\\Tamberlow\\Lumivex\\Directory]\r\n";
const std::string kLumivex = "[HKEY_CURRENT_USER\\Software\\Tamberlow\\Lumivex]\r\n";
const std::string kSound = kHeader + kDirectory + "\"Open\"=\"/srv/www\"\r\n\"Save\"=\"/srv/out\"\r\n\r\n" + kLumivex
    + "\"Target\"=\"current\"\r\n";

std::string LongBinary()
{
    std::string value = "hex:63";
    for (int i = 0; i < 300; ++i)
        value += ",00";
    return value;
}

void LongBinaryValues(const TempHive& hive)
{
    const std::string value = LongBinary();
    hive.Write(kHeader + kDirectory + "\"Open\"=" + value + "\r\n\"Save\"=" + value + "\r\n\r\n" + kLumivex
        + "\"Target\"=" + value + "\r\n");
}

void BadHex(const TempHive& hive)
{
    hive.Write(kHeader + kDirectory + "\"Open\"=hex(1):2f,zz,77\r\n\"Save\"=hex(1):2f,7g\r\n\r\n" + kLumivex
        + "\"Target\"=hex(1):63,75,72,x\r\n");
}

void Truncated(const TempHive& hive)
{
    hive.Write(kSound.substr(0, kHeader.size() + 20));
}

void FolderInItsPlace(const TempHive& hive)
{
    fs::create_directories(hive.Path());
}

void NoReadPermission(const TempHive& hive)
{
    hive.Write(kSound);
    fs::permissions(hive.Path(), fs::perms::none);
}

} // namespace

const std::vector<TDamagedHive>& DamagedHives()
{
    static const std::vector<TDamagedHive> hives{
        {"LongBinaryValues", LongBinaryValues, ""},
        {"BadHex", BadHex, "is damaged"},
        {"Truncated", Truncated, "is damaged"},
        {"FolderInItsPlace", FolderInItsPlace, "Is a directory"},
        {"NoReadPermission", NoReadPermission, "Permission denied"},
    };
    return hives;
}

} // namespace quillory::testing
