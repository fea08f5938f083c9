// The host over the Java native interface: the phone shell's static methods, called by class
// path ("com/quillabee/app/AppActivity"), name and JNI signature.
//
// Signatures with int and String arguments and a void or String result are served; anything
// else is refused with one log line. A missing class or method, a method that throws and a
// null result all give nothing, and no Java exception is ever left pending (a pending one makes
// the next JNI call abort the process). Texts cross as UTF-16, converted from and to UTF-8
// here, so every character survives (the JVM's own "modified UTF-8" would mangle characters
// beyond the first 65536 and the NUL character).
//
// Calls may come from any thread: a thread the JVM does not know is attached on its first call
// and detached when it ends. Classes, once found, are kept (as global references) with their
// method ids: on a phone a thread attached from native code finds only system classes, so the
// first call of each class should come from a thread the shell started (the game's thread).
#pragma once

#include <jni.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/host_calls.h"

namespace game {

class Jni_Host : public Host_Calls {
public:
    /// `vm` must outlive this host.
    explicit Jni_Host(JavaVM* vm);
    ~Jni_Host() override;
    Jni_Host(const Jni_Host&) = delete;
    Jni_Host& operator=(const Jni_Host&) = delete;

    std::optional<std::string> Call_Static(const std::string& class_path, const std::string& method,
                                           const std::string& signature,
                                           const std::vector<Host_Arg>& args) override;

    JavaVM* Vm() const { return m_Vm; }

    /// The calling thread's JNI environment, attaching the thread if needed; null on failure.
    static JNIEnv* Env_Of(JavaVM* vm);

private:
    jclass Find_Class(JNIEnv* env, const std::string& class_path);
    jmethodID Find_Method(JNIEnv* env, jclass cls, const std::string& class_path, const std::string& method,
                          const std::string& signature);

    JavaVM* m_Vm;
    std::mutex m_Mutex;                                                  // guards both maps
    std::map<std::string, jclass> m_Classes;                             // global references
    std::map<std::pair<std::string, std::string>, jmethodID> m_Methods;  // (class, name + signature)
};

/// Clears a pending Java exception, if any, and describes it ("java.lang.RuntimeException: why").
std::optional<std::string> Take_Java_Exception(JNIEnv* env);

/// Clears a pending Java exception, if any, logging "HOST: <what> threw <exception>". True when
/// there was one.
bool Clear_Java_Exception(JNIEnv* env, const std::string& what);

/// True for a class path as JNI's FindClass takes it ("com/quillabee/app/AppActivity"): names
/// joined by slashes, no dots (a checked JNI aborts the process on "com.quillabee...").
bool Is_Class_Path(const std::string& class_path);

/// UTF-8 to UTF-16 and back; malformed input becomes U+FFFD (never an error).
std::u16string Utf8_To_Utf16(const std::string& text);
std::string Utf16_To_Utf8(const std::u16string& text);

}  // namespace game
