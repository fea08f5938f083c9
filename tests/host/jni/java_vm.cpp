/*
 * Starts one JVM for the test process and gives the tests plain C++ helpers to reach Java code in
 * it. Jvm_Environment creates the JVM before the first test and has Java load the game library; Vm
 * and Env are set there, so the helpers that call Java depend on it having succeeded. They go
 * through Env, which is valid only on the thread that created the JVM, and so must be called on
 * that thread. What the JVM prints is gathered separately in Output.
 */
#include "tests/host/jni/java_vm.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace qbtest {
namespace {

JavaVM* Vm = nullptr;
JNIEnv* Env = nullptr;

// Guards Output, as the JVM may print from its own threads while a test reads or clears the text.
std::mutex Output_Mutex;
std::string Output;

// Every line the JVM prints comes here (the "vfprintf" option); it is kept and shown.
jint JNICALL Jvm_Print(FILE* /*stream*/, const char* format, va_list args) {
    char buffer[2048];
    va_list copy;
    va_copy(copy, args);
    // Works on the copy because vsnprintf uses up the list it is given. A line over 2047
    // characters is kept cut to that length, yet length is its full size.
    const int length = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (length > 0) {
        std::lock_guard<std::mutex> lock(Output_Mutex);
        Output += buffer;
    }
    std::fputs(buffer, stderr);
    return length;
}

// Asks the object's class for its name through java.lang.Class.getName, so the result has dots, as
// in java.lang.UnsatisfiedLinkError. No exception may be pending on entry.
std::string Class_Name_Of(JNIEnv* env, jobject object) {
    jclass cls = env->GetObjectClass(object);
    jclass class_class = env->FindClass("java/lang/Class");
    jmethodID get_name = env->GetMethodID(class_class, "getName", "()Ljava/lang/String;");
    auto name = static_cast<jstring>(env->CallObjectMethod(cls, get_name));
    if (env->ExceptionCheck() || !name) {
        env->ExceptionClear();
        return "?";
    }
    const char* chars = env->GetStringUTFChars(name, nullptr);
    std::string text = chars ? chars : "?";
    if (chars) env->ReleaseStringUTFChars(name, chars);
    env->DeleteLocalRef(name);
    env->DeleteLocalRef(class_class);
    env->DeleteLocalRef(cls);
    return text;
}

// Looks up a static method; fails the test (and gives null) when it is missing.
jmethodID Static_Method(JNIEnv* env, jclass cls, const char* name, const char* signature) {
    if (!cls) {
        // A null class means the caller's FindClass threw, and that exception is still pending.
        env->ExceptionClear();
        ADD_FAILURE() << "no test class for " << name;
        return nullptr;
    }
    jmethodID id = env->GetStaticMethodID(cls, name, signature);
    if (env->ExceptionCheck() || !id) {
        env->ExceptionClear();
        ADD_FAILURE() << "no test method " << name << signature;
        return nullptr;
    }
    return id;
}

class Jvm_Environment : public ::testing::Environment {
public:
    void SetUp() override {
        // Must stay alive until JNI_CreateJavaVM returns, as the first option only points into it.
        std::string class_path = std::string("-Djava.class.path=") + QB_TEST_CLASSES;
        JavaVMOption options[] = {
            {const_cast<char*>(class_path.c_str()), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {const_cast<char*>("-Xmx64m"), nullptr},
            {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&Jvm_Print)},
        };
        JavaVMInitArgs init{};
        init.version = JNI_VERSION_1_8;
        init.nOptions = static_cast<jint>(sizeof options / sizeof options[0]);
        init.options = options;
        // An option the JVM doesn't know makes start-up fail instead of being dropped, so the JNI
        // checks can't go missing unnoticed.
        init.ignoreUnrecognized = JNI_FALSE;
        void* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&Vm, &env, &init), JNI_OK) << "cannot create the JVM";
        Env = static_cast<JNIEnv*>(env);

        // Load the game library from a class of the application's class loader, as a shell
        // does: its JNI_OnLoad installs the JNI host, and the loader finds its natives.
        jclass host = Env->FindClass("com/quillabee/app/TestHost");
        jmethodID load = Static_Method(Env, host, "loadGame", "(Ljava/lang/String;)V");
        ASSERT_NE(load, nullptr);
        jstring path = Env->NewStringUTF(QB_GAME_LIBRARY);
        Env->CallStaticVoidMethod(host, load, path);
        ASSERT_FALSE(Env->ExceptionCheck()) << "cannot load " << QB_GAME_LIBRARY;
        Env->DeleteLocalRef(path);
        Env->DeleteLocalRef(host);
    }
    // The JVM stays up until the process ends: destroying it would wait for its threads, and
    // it cannot be created again anyway.
};

// Registered while globals are initialised, before main runs the tests; GoogleTest owns and
// deletes the object.
[[maybe_unused]] ::testing::Environment* const Jvm = ::testing::AddGlobalTestEnvironment(new Jvm_Environment);

// Calls TestHost.<name><signature> with one argument (or none); false when it threw.
bool Call_Test_Host(const char* name, const char* signature, const jvalue* args) {
    JNIEnv* env = Test_Env();
    jclass host = env->FindClass("com/quillabee/app/TestHost");
    jmethodID id = Static_Method(env, host, name, signature);
    bool ok = false;
    if (id) {
        env->CallStaticVoidMethodA(host, id, args);
        ok = !env->ExceptionCheck();
        if (!ok) env->ExceptionClear();
    }
    if (host) env->DeleteLocalRef(host);
    return ok;
}

}  // namespace

JavaVM* Test_Vm() { return Vm; }
JNIEnv* Test_Env() { return Env; }

std::string Jvm_Output() {
    std::lock_guard<std::mutex> lock(Output_Mutex);
    return Output;
}

void Clear_Jvm_Output() {
    std::lock_guard<std::mutex> lock(Output_Mutex);
    Output.clear();
}

std::vector<std::string> Take_Calls() {
    JNIEnv* env = Test_Env();
    std::vector<std::string> calls;
    jclass host = env->FindClass("com/quillabee/app/TestHost");
    jmethodID take = Static_Method(env, host, "takeCalls", "()[Ljava/lang/String;");
    if (!take) return calls;
    auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(host, take));
    if (env->ExceptionCheck() || !array) {
        env->ExceptionClear();
        ADD_FAILURE() << "TestHost.takeCalls failed";
        return calls;
    }
    const jsize count = env->GetArrayLength(array);
    for (jsize i = 0; i < count; ++i) {
        auto line = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        // Printable ASCII only, so modified UTF-8 is plain UTF-8 here.
        const char* chars = env->GetStringUTFChars(line, nullptr);
        calls.emplace_back(chars);
        env->ReleaseStringUTFChars(line, chars);
        // Freed in each pass: there is no native method whose return would release them, so local
        // references on this thread would pile up with the number of calls.
        env->DeleteLocalRef(line);
    }
    env->DeleteLocalRef(array);
    env->DeleteLocalRef(host);
    return calls;
}

void Reset_Test_Host() { EXPECT_TRUE(Call_Test_Host("reset", "()V", nullptr)); }

void Set_Reply(const char* setter, const std::optional<std::u16string>& text) {
    JNIEnv* env = Test_Env();
    jvalue arg{};
    // nullopt becomes a Java null, and empty text an empty string. The size is in UTF-16 units, so
    // a character made of a surrogate pair counts as two.
    arg.l = text ? env->NewString(reinterpret_cast<const jchar*>(text->data()), static_cast<jsize>(text->size()))
                 : nullptr;
    EXPECT_TRUE(Call_Test_Host(setter, "(Ljava/lang/String;)V", &arg)) << setter;
    if (arg.l) env->DeleteLocalRef(arg.l);
}

void Set_Throwing(const char* method) {
    const std::string name = method;
    // Widens byte by byte, which is right only for ASCII method names.
    Set_Reply("setThrowing", std::u16string(name.begin(), name.end()));
}

std::string Call_Java(const char* class_path, const char* method) {
    JNIEnv* env = Test_Env();
    jclass cls = env->FindClass(class_path);
    jmethodID id = Static_Method(env, cls, method, "()V");
    std::string thrown;
    if (id) {
        env->CallStaticVoidMethod(cls, id);
        if (jthrowable error = env->ExceptionOccurred()) {
            // Has to be cleared before Class_Name_Of, whose JNI calls aren't allowed with an
            // exception pending; error still refers to the thrown object.
            env->ExceptionClear();
            thrown = Class_Name_Of(env, error);
            env->DeleteLocalRef(error);
        }
    }
    if (cls) env->DeleteLocalRef(cls);
    return thrown;
}

int Java_Thread_Count() {
    JNIEnv* env = Test_Env();
    jclass thread = env->FindClass("java/lang/Thread");
    jmethodID count = Static_Method(env, thread, "activeCount", "()I");
    if (!count) return -1;
    // activeCount looks at the calling thread's group and its subgroups, so the answer depends on
    // asking from the thread that owns Env.
    const jint n = env->CallStaticIntMethod(thread, count);
    if (env->ExceptionCheck()) env->ExceptionClear();
    env->DeleteLocalRef(thread);
    return n;
}

}  // namespace qbtest
