#include "kit/ZEBArray.h"

#include "engine/ref.h"
#include "kit/ZEBString.h"

#include <gtest/gtest.h>

#include <string>

// The pool is process-wide; each test drains what it queued.
struct ArrayTest : ::testing::Test {
    void TearDown() override { eng::AutoreleasePool::drain(); }
};

TEST_F(ArrayTest, SetObjectsReadsUpToTheFirstNull) {
    ZEBString* a = ZEBString::stringWithFormat("a");
    ZEBString* b = ZEBString::stringWithFormat("b");
    ZEBString* c = ZEBString::stringWithFormat("c");

    EXPECT_EQ(ZEBArray::setObjects(nullptr, a, b, nullptr), nullptr);

    ZEBArray* list = ZEBArray::setObjects(a, b, nullptr, c, nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->fetchObjectCount(), 2u);
    EXPECT_EQ(list->fetchObject(0), a);
    EXPECT_EQ(list->fetchObject(1), b);
    EXPECT_EQ(list->fetchObject(2), nullptr); // past the end: null, not a stray read
    EXPECT_TRUE(eng::AutoreleasePool::contains(list));
}

TEST_F(ArrayTest, TheArrayKeepsItsObjectsAlive) {
    ZEBString* name = ZEBString::string("Face.png"); // ours: count 1
    auto* array = new ZEBArray();                    // plain construction, as scenes do
    array->setObject(name);
    array->setObject(nullptr); // ignored
    EXPECT_EQ(array->fetchObjectCount(), 1u);
    EXPECT_EQ(name->referenceCount(), 2u);
    name->release();
    EXPECT_STREQ(static_cast<ZEBString*>(array->fetchObject(0))->fetchstring(), "Face.png");
    array->release(); // frees the string too (the sanitizer build checks)
}

TEST_F(ArrayTest, StringsFormatAndOwnership) {
    ZEBString* formatted = ZEBString::stringWithFormat("Character_%d_thumb.png", 3);
    EXPECT_STREQ(formatted->fetchstring(), "Character_3_thumb.png");
    EXPECT_TRUE(eng::AutoreleasePool::contains(formatted));

    const std::string longText(5000, 'x'); // longer than any fixed buffer would be
    EXPECT_EQ(ZEBString::stringWithFormat("%s!", longText.c_str())->fetchstring(), longText + "!");

    ZEBString* owned = ZEBString::string("Eye.png");
    EXPECT_FALSE(eng::AutoreleasePool::contains(owned));
    owned->applystring("Eye_Blink.png");
    EXPECT_STREQ(owned->fetchstring(), "Eye_Blink.png");
    owned->release();
}
