/*
 * Supplies a table of ways to spoil a settings file, each a function that puts the damage at the
 * path a TempHive gives. Some write registry text that is malformed, cut short, oversized or holds
 * unusable values; others put a folder, a link to a device, a FIFO or a socket there, or take the
 * permissions away. Each entry also states the trouble to expect and whether storing still works,
 * so that tests can run over the whole table.
 */
#include "tests/support/DamagedHives.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace quillory::testing {

namespace {

namespace fs = std::filesystem;

const std::string kHeader = "REGEDIT4\r\n\r\n";
const std::string kDirectory = "[HKEY_CURRENT_USER\\Software\\Tamberlow\\Lumivex\\Directory]\r\n";
const std::string kLumivex = "[HKEY_CURRENT_USER\\Software\\Tamberlow\\Lumivex]\r\n";
// Built from the constants above, which must stay above it: within a file they are initialized
// from top to bottom.
const std::string kSound = kHeader + kDirectory + "\"Open\"=\"/srv/www\"\r\n\"Save\"=\"/srv/out\"\r\n\r\n" + kLumivex
    + "\"Target\"=\"current\"\r\n";

// Gives 301 bytes, 63 and then 300 zeros, in correct notation, so that only the value is unusual
// and not the text.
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
    // Each value begins with good digit pairs and then holds one that is not hexadecimal: zz, 7g
    // or x.
    hive.Write(kHeader + kDirectory + "\"Open\"=hex(1):2f,zz,77\r\n\"Save\"=hex(1):2f,7g\r\n\r\n" + kLumivex
        + "\"Target\"=hex(1):63,75,72,x\r\n");
}

void Truncated(const TempHive& hive)
{
    // Ends 20 characters into the first key line, before its closing bracket.
    hive.Write(kSound.substr(0, kHeader.size() + 20));
}

void FolderInItsPlace(const TempHive& hive)
{
    fs::create_directories(hive.Path());
}

void NoReadPermission(const TempHive& hive)
{
    hive.Write(kSound);
    // The permissions go last, since the file has to be written first.
    fs::permissions(hive.Path(), fs::perms::none);
}

void LinkedTo(const TempHive& hive, const char* device)
{
    // A link, like a FIFO or a socket, is made without TempHive::Write, so the folder around it is
    // created here.
    fs::create_directories(fs::path(hive.Path()).parent_path());
    fs::create_symlink(device, hive.Path());
}

void Fifo(const TempHive& hive)
{
    fs::create_directories(fs::path(hive.Path()).parent_path());
    ::mkfifo(hive.Path().c_str(), 0600);
}

void Socket(const TempHive& hive)
{
    fs::create_directories(fs::path(hive.Path()).parent_path());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The structure starts out as zeros and the copy leaves the last byte alone, so the path stays
    // terminated even when it is cut to fit.
    hive.Path().copy(address.sun_path, sizeof address.sun_path - 1);
    // Binding creates the socket's entry in the file system, and the entry remains after the
    // descriptor is closed.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::close(fd);
}

void LargerThanAMegabyte(const TempHive& hive)
{
    std::string text = kSound;
    // Stops at the first size above 1048576 bytes. The filling is comment lines, so the size is
    // all that sets this file apart from the sound one.
    while (text.size() <= (1 << 20))
        text += "; a comment line of the kind nobody writes by the megabyte\r\n";
    hive.Write(text);
}

} // namespace

const std::vector<TDamagedHive>& DamagedHives()
{
    static const std::vector<TDamagedHive> hives{
        {"LongBinaryValues", LongBinaryValues, "", true},
        {"BadHex", BadHex, "is damaged", true},
        {"Truncated", Truncated, "is damaged", true},
        {"FolderInItsPlace", FolderInItsPlace, "Is a directory", false},
        {"NoReadPermission", NoReadPermission, "Permission denied", false},
        {"Fifo", Fifo, "not a plain file", false},
        {"Socket", Socket, "not a plain file", false},
        {"LinkToDevZero", [](const TempHive& hive) { LinkedTo(hive, "/dev/zero"); }, "not a plain file", false},
        {"LinkToDevNull", [](const TempHive& hive) { LinkedTo(hive, "/dev/null"); }, "not a plain file", false},
        {"LargerThanAMegabyte", LargerThanAMegabyte, "larger than 1 MB", false},
    };
    return hives;
}

} // namespace quillory::testing
