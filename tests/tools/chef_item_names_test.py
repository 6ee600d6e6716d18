#!/usr/bin/env python3
"""The chef content's item-button name check: a prank item button's object name is the key of its
saved uses, so a shared key of saved progress, a skin ownership key or a second button of one name is
refused, and the shipped names pass."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "content"))
from chef_content import shop  # noqa: E402


class ItemNames(unittest.TestCase):
    def test_the_shipped_names_pass(self):
        shop.check_item_names([row[0] for row in shop.ITEMS])

    def test_the_shared_keys_are_read_from_the_header(self):
        keys = shop.shared_pref_keys()
        for key in ("CatCoins", "CatKeys", "Quest", "rank", "Env", "PlayerCat", "FirstSelection"):
            self.assertIn(key, keys)

    def test_refused_names(self):
        for names in (["CatCoins"], ["ItemA", "Quest"], ["PlayerCat3"], ["PlayerGranny12"], ["ItemA", "ItemA"]):
            with self.subTest(names=names), self.assertRaises(AssertionError):
                shop.check_item_names(names)


if __name__ == "__main__":
    unittest.main()
