// The JVM of the JNI tests: created once for the process (a process can hold only one), with the
// test's Java classes on its class path and -Xcheck:jni on, its output collected so a test can
// assert that the JNI checker found nothing. The game library is loaded from Java as a shell
// loads it, which runs its JNI_OnLoad and binds its reward natives. Helpers reach the Java side.
#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <vector>

namespace qbtest {

JavaVM* Test_Vm();
JNIEnv* Test_Env();

/// What the JVM printed (the JNI checker's warnings among it) since the last Clear_Jvm_Output.
std::string Jvm_Output();
void Clear_Jvm_Output();

/// The calls TestHost recorded since the last take, as "name(arg,arg)" with characters outside
/// printable ASCII written \uXXXX.
std::vector<std::string> Take_Calls();
/// No calls, no replies (every query answers null), nothing throws.
void Reset_Test_Host();
/// TestHost.<setter>(text); nullopt passes null. The text is made with NewString from UTF-16,
/// independently of the host's own conversion.
void Set_Reply(const char* setter, const std::optional<std::u16string>& text);
void Set_Throwing(const char* method);

/// Calls the static method `method` "()V" of `class_path`; the class name of what it threw
/// (cleared), or empty.
std::string Call_Java(const char* class_path, const char* method);

/// Threads alive in the JVM's main thread group.
int Java_Thread_Count();

}  // namespace qbtest
