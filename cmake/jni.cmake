# JNI headers for the game's service bridges. Only the headers: the Java VM hands its function
# tables to the bridges at run time, so the game library links no Java library itself.
# The JDK found here is also the one that builds the stand-in Java host and runs the JVM tests.
find_path(BS_JNI_INCLUDE_DIR jni.h
  HINTS /usr/lib/jvm/java-17-openjdk-amd64/include $ENV{JAVA_HOME}/include /usr/lib/jvm/default-java/include
  NO_CMAKE_SYSTEM_PATH REQUIRED)
get_filename_component(_bs_jdk_home ${BS_JNI_INCLUDE_DIR} DIRECTORY)
set(BS_JAVA_HOME ${_bs_jdk_home} CACHE PATH "JDK of the Java host and the JVM tests")
list(APPEND BS_ENGINE_INCLUDES ${BS_JNI_INCLUDE_DIR} ${BS_JNI_INCLUDE_DIR}/linux)
