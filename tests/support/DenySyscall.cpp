// Runs a program under a seccomp filter that answers one system call with an
// error, as the filters of sandboxes answer calls they do not list:
//   quillory_deny_syscall CALL ERROR PROGRAM [ARGUMENT]...
// CALL is openat2, linkat or flock; ERROR is EPERM, EACCES, ENOSYS or ENOLCK.

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <map>
#include <string>

namespace {

#if defined(__x86_64__)
constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
#else
#error "no seccomp architecture for this machine"
#endif

const std::map<std::string, long> kCalls{{"openat2", SYS_openat2}, {"linkat", SYS_linkat}, {"flock", SYS_flock}};
const std::map<std::string, int> kErrors{{"EPERM", EPERM}, {"EACCES", EACCES}, {"ENOSYS", ENOSYS}, {"ENOLCK", ENOLCK}};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || !kCalls.contains(argv[1]) || !kErrors.contains(argv[2])) {
        std::fprintf(stderr, "usage: quillory_deny_syscall openat2|linkat|flock EPERM|EACCES|ENOSYS|ENOLCK PROGRAM...\n");
        return 2;
    }
    const auto call = static_cast<unsigned>(kCalls.at(argv[1]));
    const auto error = static_cast<unsigned>(kErrors.at(argv[2]));
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (error & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
        std::perror("seccomp");
        return 2;
    }
    ::execv(argv[3], argv + 3);
    std::perror(argv[3]);
    return 127;
}
