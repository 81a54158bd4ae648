// The page's script: the game on the page, and the page kept for play without the network.
import './page.js';
import { keepForOffline } from './offline.js';

keepForOffline();
